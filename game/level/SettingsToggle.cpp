/*
 * Puts one state onto the knob, track and label, each looked up separately, so a toggle lacking
 * one still shows the others.
 */
#include "game/level/SettingsToggle.h"

namespace {
const engine::Color OnColor(0.30f, 0.78f, 0.42f, 1.f);
const engine::Color OffColor(0.45f, 0.47f, 0.55f, 1.f);
}  // namespace

void SettingsToggle::Show(bool on) {
    on_ = on;
    if (auto* slider = knob.Get()) slider->anchoredPosition = engine::Vec2(on ? KnobTravel : -KnobTravel, 0.f);
    if (auto* back = track.Get()) back->color = on ? OnColor : OffColor;
    if (auto* label = stateText.Get()) label->text = on ? "On" : "Off";
}
