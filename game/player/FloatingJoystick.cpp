/*
 * Shows the ring under the finger and lets it glide after a finger that strays too far, checking
 * this once a frame after Joystick has refreshed the input.
 */
#include "game/player/FloatingJoystick.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

using engine::Vec2;

namespace {
/// The ring's follow speed. [Units: canvas units per second]
constexpr float kFollowSpeed = 700.f;
/// The input length counted as full deflection.
constexpr float kFullDeflection = 0.995f;

/// `from` moved towards `to` by at most `maxStep`, never past it.
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 delta = to - from;
    const float distance = glm::length(delta);
    // Also covers equal points, where the division below would be by zero.
    if (distance <= maxStep || distance == 0.f) return to;
    return from + delta / distance * maxStep;
}
}  // namespace

void FloatingJoystick::Start() {
    Joystick::Start();
    ShowBackground(false);
    // Without an outer ring the follow radius stays 0, so full deflection alone makes the ring
    // follow.
    if (!outSizeImage) return;
    outsideRadius = outSizeImage->size().x * 0.5f;
    if (displayOutSizeWhenPlaying) outSizeImage->gameObject().SetActive(false);
}

void FloatingJoystick::OnPointerDown(Vec2 touchPosition) {
    // The ring must be in place before OnDrag, which measures the input from its centre.
    if (background) background->anchoredPosition = ScreenPointToAnchoredPosition(touchPosition);
    ShowBackground(true);
    OnDrag(touchPosition);
}

void FloatingJoystick::OnPointerUp() {
    ShowBackground(false);
    Joystick::OnPointerUp();
}

void FloatingJoystick::DoFrame() {
    Joystick::DoFrame();
    MakFollow();
}

void FloatingJoystick::MakFollow() {
    if (!background) return;
    // A normalised input can round to just under 1, so the test allows a little less.
    if (glm::length(Direction()) < kFullDeflection) return;
    const Vec2 target = ScreenPointToAnchoredPosition(engine::Input::pointerPosition());
    const Vec2 current = background->anchoredPosition;
    if (glm::distance(target, current) <= outsideRadius) return;
    // At 60 frames a second this is at most about 11.7 units per frame.
    background->anchoredPosition = MoveTowards(current, target, kFollowSpeed * engine::Time::smoothDeltaTime());
}
