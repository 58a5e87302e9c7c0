#pragma once
// A result panel of the head-up display: a plain user-interface object that is switched on when the
// level ends; its play button hides it and asks the display to play again. The two panels differ only in
// what their play button does.
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Ref.h"

class UIController;

class ResultPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Button> playButton;
    /// The display that owns the panel.
    engine::Ref<UIController> uiController;

    /// Switches the panel's object on.
    void ShowPopup();

protected:
    /// Listens to the play button; runs at the panel's first activation.
    void Awake() override;
    /// The play button was pressed.
    virtual void Play() = 0;
};
