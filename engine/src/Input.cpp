/*
 * Turns queued input events into per-frame state that the static getters read from the current
 * engine's Input. Inject queues an event; BeginFrame clears the one-frame flags and then applies
 * the queue in order. Held states, pointer position and stick carry over until an event changes
 * them.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

namespace {
Input& Current() { return Engine::Current().input(); }
std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
}  // namespace

bool Input::GetPointerDown() { return Current().pointerDown_; }
bool Input::GetPointerUp() { return Current().pointerUp_; }
bool Input::GetPointer() { return Current().pointerHeld_; }
Vec2 Input::pointerPosition() { return Current().pointerPosition_; }
bool Input::GetKeyDown(Key key) { return Current().keyDown_[Index(key)]; }
bool Input::GetKeyUp(Key key) { return Current().keyUp_[Index(key)]; }
bool Input::GetKey(Key key) { return Current().keyHeld_[Index(key)]; }
Vec2 Input::stick() { return Current().stick_; }
void Input::Inject(const InputEvent& event) { Current().Queue(event); }

void Input::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Swap so that events queued while these are applied wait for the next frame.
    applying_.swap(queued_);
    for (const InputEvent& e : applying_) Apply(e);
    // The next swap hands this list over as the new queue, so it must be empty or old events would
    // be applied again.
    applying_.clear();
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            pointerPosition_ = e.position;
            // Only a change from released to held sets the flag, so repeated downs count once. A
            // press and release in one frame leaves both flags set and held false.
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            break;
        case InputEvent::Type::PointerUp:
            pointerPosition_ = e.position;
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case InputEvent::Type::PointerMove:
            pointerPosition_ = e.position;
            break;
        case InputEvent::Type::KeyDown:
            // Key::Count is not a key, so it must not reach the arrays as an index.
            if (e.key == Key::Count) break;
            if (!keyHeld_[Index(e.key)]) keyDown_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (e.key == Key::Count) break;
            if (keyHeld_[Index(e.key)]) keyUp_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = false;
            break;
        case InputEvent::Type::Stick:
            // Each axis is clamped by itself: (1.5, -0.2) becomes (1, -0.2), while (1, 1) stays as
            // it is.
            stick_ = glm::clamp(e.position, Vec2(-1.f), Vec2(1.f));
            break;
    }
}

}  // namespace engine
