/*
 * Wraps the base joystick's touch handling with the placing of the ring. Outside Fixed mode the
 * ring is hidden until a press puts it under the finger, and a release hides it again.
 */
#include "game/player/VariableJoystick.h"

#include <cmath>

using engine::Vec2;

void VariableJoystick::MoveThreshold(float value) { moveThreshold = std::abs(value); }

void VariableJoystick::Start() {
    // Kept non-negative here as well as in the setter, so a designer's negative value cannot make the
    // ring follow every touch.
    moveThreshold = std::abs(moveThreshold);
    Joystick::Start();
    // Remembered before SetMode and any touch can move the ring, so that a return to Fixed
    // restores the designed place.
    if (background) fixedPosition = background->anchoredPosition;
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type != JoystickType::Fixed) {
        ShowBackground(false);
        return;
    }
    if (background) background->anchoredPosition = fixedPosition;
    ShowBackground(true);
}

void VariableJoystick::OnPointerDown(Vec2 touchPosition) {
    if (joystickType != JoystickType::Fixed) {
        if (background) background->anchoredPosition = ScreenPointToAnchoredPosition(touchPosition);
        ShowBackground(true);
    }
    Joystick::OnPointerDown(touchPosition);
}

void VariableJoystick::OnPointerUp() {
    if (joystickType != JoystickType::Fixed) ShowBackground(false);
    Joystick::OnPointerUp();
}

void VariableJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const engine::Transform* camera) {
    // Only the excess moves the ring: magnitude 1.5, threshold 1 and radius 100 shift it 50 units
    // towards the finger.
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && background)
        background->anchoredPosition += normalised * (magnitude - moveThreshold) * radius;
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}
