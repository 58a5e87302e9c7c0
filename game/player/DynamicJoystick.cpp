/*
 * Places the ring under the finger on a press and drags it along when the input outgrows the
 * threshold, leaving the input itself to Joystick.
 */
#include "game/player/DynamicJoystick.h"

#include <cmath>

using engine::Vec2;

void DynamicJoystick::MoveThreshold(float value) { moveThreshold = std::abs(value); }

void DynamicJoystick::Start() {
    moveThreshold = std::abs(moveThreshold);
    Joystick::Start();
    ShowBackground(false);
}

void DynamicJoystick::OnPointerDown(Vec2 touchPosition) {
    if (background) background->anchoredPosition = ScreenPointToAnchoredPosition(touchPosition);
    ShowBackground(true);
    Joystick::OnPointerDown(touchPosition);
}

void DynamicJoystick::OnPointerUp() {
    ShowBackground(false);
    Joystick::OnPointerUp();
}

void DynamicJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const engine::Transform* camera) {
    // Moves the ring by the excess only: input 1.5 to the right with threshold 1 and radius 100
    // shifts it 50 units.
    if (magnitude > moveThreshold && background)
        background->anchoredPosition += normalised * (magnitude - moveThreshold) * radius;
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}
