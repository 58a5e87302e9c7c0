#pragma once
// Keeps the splash's texts (the game's title) as opaque as the splash picture, so that they fade out
// with it when the scene manager hides the splash.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class SplashTitle : public engine::Behaviour {
public:
    engine::Ref<engine::Image> splash;
    std::vector<engine::Ref<engine::Text>> texts;

protected:
    void LateUpdate() override;
};
