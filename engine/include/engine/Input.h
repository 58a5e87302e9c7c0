#pragma once
// Pointer and key input of the current frame. The primary pointer is mouse button 0 or the first touch.
// A gamepad's left stick (or the arrow keys of a window) gives a stick direction beside it.
// Events from the window or from a script (tests, bots) are queued and take effect at the start of the
// next frame, so one frame sees one consistent state.
#include <array>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// Keys the game reacts to. Escape is the back key.
enum class Key { Escape, Space, F3, F11, Left, Right, Up, Down, Count };

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Stick };
    Type type = Type::PointerMove;
    /// Screen position in pixels, origin at the bottom left (pointer events); the stick's direction,
    /// each axis -1..1 with +y up (Stick).
    Vec2 position{0.f};
    Key key = Key::Escape;
};

class Input {
public:
    /// The primary pointer went down during this frame.
    static bool GetPointerDown();
    /// The primary pointer went up during this frame.
    static bool GetPointerUp();
    /// The primary pointer is held.
    static bool GetPointer();
    /// Last known position of the primary pointer, in screen pixels from the bottom left.
    static Vec2 pointerPosition();
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    /// Direction of the gamepad's left stick, each axis -1..1, +x right and +y up; zero when centred or
    /// when there is no gamepad.
    static Vec2 stick();

    /// Queues an event for the next frame.
    static void Inject(const InputEvent& event);
    static void PointerDownAt(Vec2 position) { Inject({InputEvent::Type::PointerDown, position, Key::Escape}); }
    static void PointerUpAt(Vec2 position) { Inject({InputEvent::Type::PointerUp, position, Key::Escape}); }
    static void PointerMoveTo(Vec2 position) { Inject({InputEvent::Type::PointerMove, position, Key::Escape}); }
    static void KeyDown(Key key) { Inject({InputEvent::Type::KeyDown, {}, key}); }
    static void KeyUp(Key key) { Inject({InputEvent::Type::KeyUp, {}, key}); }
    static void StickTo(Vec2 direction) { Inject({InputEvent::Type::Stick, direction, Key::Escape}); }

    /// Applies the queued events (engine use, first step of a frame).
    void BeginFrame();
    void Queue(const InputEvent& event) { queued_.push_back(event); }

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    void Apply(const InputEvent& e);
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applying_;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    Vec2 pointerPosition_{0.f};
    Vec2 stick_{0.f};
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyUp_{};
};

}  // namespace engine
