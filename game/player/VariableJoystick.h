#pragma once
// A joystick whose placement can be switched while playing: fixed in place, floating under the finger,
// or dynamic (under the finger and dragged along past moveThreshold).
#include "engine/Math.h"
#include "game/player/Joystick.h"
#include "game/player/JoystickType.h"

class VariableJoystick : public Joystick {
public:
    /// Input length beyond which the ring follows the finger in Dynamic mode. Made non-negative at start.
    float moveThreshold = 1.f;
    /// The mode applied at start.
    JoystickType joystickType = JoystickType::Fixed;

    float MoveThreshold() const { return moveThreshold; }
    /// Stores the absolute value.
    void MoveThreshold(float value);
    /// Where the ring sits in Fixed mode: its anchored position at start. [Units: canvas units]
    engine::Vec2 FixedPosition() const { return fixedPosition; }

    /// Stores the mode; Fixed puts the ring at its fixed place and shows it, other modes hide it.
    void SetMode(JoystickType type);

    void OnPointerDown(engine::Vec2 touchPosition) override;
    void OnPointerUp() override;

protected:
    void Start() override;
    void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                     const engine::Transform* camera) override;

private:
    engine::Vec2 fixedPosition{0.f};
};
