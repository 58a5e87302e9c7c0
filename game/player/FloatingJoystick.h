#pragma once
// The hero's joystick: hidden until the finger touches the screen, shown centred under it, and gliding
// after the finger when it is dragged beyond the outer ring while the knob is at full deflection.
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "game/player/Joystick.h"

class FloatingJoystick : public Joystick {
public:
    /// The outer ring, set by the designer; its width fixes the follow radius.
    engine::Ref<engine::RectTransform> outSizeImage;
    /// When set, the outer ring's object is switched off at start.
    bool displayOutSizeWhenPlaying = false;

    /// How far the finger may be from the ring's centre before the ring follows. [Units: canvas units]
    float OutsideRadius() const { return outsideRadius; }

    void DoFrame() override;
    void OnPointerDown(engine::Vec2 touchPosition) override;
    void OnPointerUp() override;

protected:
    void Start() override;

private:
    /// Moves the ring towards the finger while the knob is at full deflection beyond the outer ring.
    void MakFollow();

    /// Half the outer ring's width, found at start. [Units: canvas units]
    float outsideRadius = 0.f;
};
