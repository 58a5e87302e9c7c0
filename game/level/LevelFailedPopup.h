#pragma once
// The failed-level panel of the head-up display: a plain user-interface object that is switched on when
// the level ends; its play button hides it and asks the display to play again.
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Ref.h"

class UIController;

class LevelFailedPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Button> playButton;
    /// The display that owns the panel.
    engine::Ref<UIController> uiController;

    /// Switches the panel's object on.
    void ShowPopup();

protected:
    /// Listens to the play button; runs at the panel's first activation.
    void Awake() override;

private:
    void Play();
};
