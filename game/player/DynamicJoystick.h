#pragma once
// A joystick shown under the finger whose ring is dragged along when the finger goes past
// moveThreshold times its radius.
#include "game/player/Joystick.h"

class DynamicJoystick : public Joystick {
public:
    /// Input length beyond which the ring follows the finger. Made non-negative at start.
    float moveThreshold = 1.f;

    float MoveThreshold() const { return moveThreshold; }
    /// Stores the absolute value.
    void MoveThreshold(float value);

    void OnPointerDown(engine::Vec2 touchPosition) override;
    void OnPointerUp() override;

protected:
    void Start() override;
    void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                     const engine::Transform* camera) override;
};
