#pragma once
// Text standing in the 3D world at its object's Transform (damage numbers, labels over characters),
// turned to face the camera by the renderer. Data only: nothing here lays it out or hits it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {

class WorldText final : public Behaviour {
public:
    std::string text;
    /// Tint; the alpha is the opacity. [Limit: each channel 0..1]
    Color color{1.f};
    /// Name of the font; empty: the renderer's default font.
    std::string font;
    /// Resolution the glyphs are drawn at; it does not change the size in the world. [Units: px]
    float fontSize = 32.f;
    /// Height of one em at a scale of 1, multiplied by the Transform's scale. [Units: wu]
    float characterSize = 0.25f;
    /// Which point of the text sits at the Transform's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Turned towards the camera each frame; off: faces along the Transform's forward.
    bool faceCamera = true;
};

}  // namespace engine
