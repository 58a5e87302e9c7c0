/*
 * Merges mouse, touch, keys and stick into the single pointer and stick direction of Input. The
 * mouse and the first finger make the stick let go before they press, and SendStick leaves the
 * pointer alone while either holds it.
 */
#include "WindowInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WindowInput::SetSizes(Vec2 window, Vec2 drawable) {
    // At least 1 each way, so that ToScreen does not divide by a zero window size.
    window_ = glm::max(window, Vec2(1.f));
    drawable_ = glm::max(drawable, Vec2(1.f));
}

Vec2 WindowInput::ToScreen(Vec2 p) const {
    const Vec2 scale = drawable_ / window_;
    // With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
    return {p.x * scale.x, (window_.y - p.y) * scale.y};
}

void WindowInput::MouseButton(bool down, Vec2 windowPoint) {
    ReleaseStickPointer();
    mouseHeld_ = down;
    if (down)
        Input::PointerDownAt(ToScreen(windowPoint));
    else
        Input::PointerUpAt(ToScreen(windowPoint));
}

void WindowInput::MouseMove(Vec2 windowPoint) { Input::PointerMoveTo(ToScreen(windowPoint)); }

void WindowInput::FingerDown(std::int64_t finger, Vec2 normalised) {
    if (finger_) return;
    ReleaseStickPointer();
    finger_ = finger;
    Input::PointerDownAt(ToScreen(normalised * window_));
}

void WindowInput::FingerMove(std::int64_t finger, Vec2 normalised) {
    if (finger_ == finger) Input::PointerMoveTo(ToScreen(normalised * window_));
}

void WindowInput::FingerUp(std::int64_t finger, Vec2 normalised) {
    if (finger_ != finger) return;
    finger_.reset();
    Input::PointerUpAt(ToScreen(normalised * window_));
}

void WindowInput::KeyChange(Key key, bool down) {
    if (down)
        Input::KeyDown(key);
    else
        Input::KeyUp(key);
    const std::int8_t held = down ? 1 : 0;
    if (key == Key::Left) arrowX_[0] = held;
    if (key == Key::Right) arrowX_[1] = held;
    if (key == Key::Down) arrowY_[0] = held;
    if (key == Key::Up) arrowY_[1] = held;
    if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) {
        // Opposite arrows cancel to 0. Up and Right give (1, 1), shortened below to about (0.71,
        // 0.71) so that diagonals are no stronger.
        arrows_ = Vec2(static_cast<float>(arrowX_[1] - arrowX_[0]), static_cast<float>(arrowY_[1] - arrowY_[0]));
        if (glm::length(arrows_) > 1.f) arrows_ = glm::normalize(arrows_);
        SendStick();
    }
}

void WindowInput::StickAxis(int axis, float value) {
    if (axis == 0) pad_.x = value;
    // Flipped so that up is positive, as for the arrows.
    if (axis == 1) pad_.y = -value;
    SendStick();
}

void WindowInput::SendStick() {
    const float length = glm::length(pad_);
    Vec2 direction = arrows_;
    if (length > kDeadZone) {
        // Rescale past the dead zone so that the stick reaches every magnitude from 0 to 1.
        const float magnitude = std::min(1.f, (length - kDeadZone) / (1.f - kDeadZone));
        direction = pad_ / length * magnitude;
    }
    Input::StickTo(direction);
    if (mouseHeld_ || finger_) return;
    if (direction == Vec2(0.f)) {
        ReleaseStickPointer();
        return;
    }
    const Vec2 anchor = StickAnchor();
    // Pressed once at the anchor; later changes just move it. On a 1000x2000 drawable, full right
    // drags from (500, 500) to (750, 500).
    if (!stickHolds_) Input::PointerDownAt(anchor);
    stickHolds_ = true;
    Input::PointerMoveTo(anchor + direction * std::min(drawable_.x, drawable_.y) * kStickReach);
}

void WindowInput::ReleaseStickPointer() {
    if (!stickHolds_) return;
    // Cleared so that one press gets one lift.
    stickHolds_ = false;
    Input::PointerUpAt(StickAnchor());
}

}  // namespace engine
