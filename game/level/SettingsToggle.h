#pragma once
// One on/off switch of the settings screen: a pill-shaped track whose knob slides to the right and
// turns green when on, with the state written beside it. The settings popup listens to its button and
// tells it what to show.
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class SettingsToggle : public engine::Behaviour {
public:
    /// Where the knob's centre sits from the track's centre, to each side. [Units: canvas units]
    static constexpr float KnobTravel = 36.f;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    /// "On" or "Off"; may be none.
    engine::Ref<engine::Text> stateText;

    /// Shows `on`: knob, track colour and text.
    void Show(bool on);
    bool shownOn() const { return on_; }

private:
    bool on_ = false;
};
