#pragma once
// Turns what a desktop window reports (mouse, touch, keys, gamepad) into engine input events, queued
// for the next frame through Input::Inject:
//   - mouse button 0 is the primary pointer; window points (y down, in window units) become screen
//     pixels from the bottom left of the drawable area;
//   - the first finger down is the primary pointer until it lifts; further fingers are ignored;
//   - Escape (and a gamepad's B or Back button) is the back key; Space, F3, F11 and the arrows as keys;
//   - the gamepad's left stick, outside a small dead zone, is the stick direction; the arrow keys steer
//     it too while no stick is pushed. While nothing else holds the primary pointer, a pushed stick also
//     holds it down low in the middle of the screen and drags it that way (up to kStickReach), so the
//     floating joystick follows the stick as it follows a finger; centring the stick lifts it.
// GameWindow feeds it from SDL events; tests feed it directly.
#include <cstdint>
#include <optional>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class WindowInput {
public:
    /// Stick deflection below which it reads as centred. [Limit: 0..1]
    static constexpr float kDeadZone = 0.2f;
    /// How far a fully pushed stick drags the pointer, as a fraction of the drawable's shorter side.
    static constexpr float kStickReach = 0.25f;

    /// The window's size in window units and its drawable size in pixels.
    void SetSizes(Vec2 window, Vec2 drawable);

    void MouseButton(bool down, Vec2 windowPoint);
    void MouseMove(Vec2 windowPoint);
    /// `normalised`: 0..1 across the window, y down (as touch screens report).
    void FingerDown(std::int64_t finger, Vec2 normalised);
    void FingerMove(std::int64_t finger, Vec2 normalised);
    void FingerUp(std::int64_t finger, Vec2 normalised);
    void KeyChange(Key key, bool down);
    /// One axis of the left stick moved: 0 horizontal, 1 vertical (down positive, as gamepads report),
    /// `value` -1..1.
    void StickAxis(int axis, float value);

    /// Screen pixels of a window point.
    Vec2 ToScreen(Vec2 windowPoint) const;

    /// Where the stick holds the pointer down. [Units: px]
    Vec2 StickAnchor() const { return {drawable_.x * 0.5f, drawable_.y * 0.25f}; }

private:
    void SendStick();
    /// Lifts the pointer the stick holds, if it holds it.
    void ReleaseStickPointer();

    Vec2 window_{1.f};
    Vec2 drawable_{1.f};
    std::optional<std::int64_t> finger_;
    bool mouseHeld_ = false;
    /// The stick holds the primary pointer down.
    bool stickHolds_ = false;
    Vec2 pad_{0.f};
    Vec2 arrows_{0.f};
    std::int8_t arrowX_[2] = {0, 0};
    std::int8_t arrowY_[2] = {0, 0};
};

}  // namespace engine
