#pragma once
// The user interface's event system, an engine module: keeps the enabled canvases and, once per frame
// before Update, turns the primary pointer's edges from Input into pointer events.
//
// A press (pointer down) hits the top-most raycast target under the pointer: canvases from the highest
// sortingOrder down, and within a canvas the graphic drawn last. From the hit object upwards, the first
// object with an enabled pointer handler (see IPointerHandler; Button is one) receives the press: its
// handlers get the down, a drag for every frame the pointer moved while held, and the up. Released over
// the same receiver, they also get a click. A graphic on top blocks everything below it, so a
// full-screen image stops input to what it covers (a popup's shield).
//
// Made by the first Canvas through Engine::Current().Module<UiSystem>() (or UiSystem::Current()).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Math.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class IPointerHandler;

class UiSystem final : public EngineModule {
public:
    /// Hooks the pointer dispatch into the current engine, ahead of Update.
    UiSystem();

    /// The module of the current engine, made on first use.
    static UiSystem& Current();

    /// The object of the top-most raycast target at `screenPoint`, or nullptr. Valid for this frame.
    GameObject* Raycast(Vec2 screenPoint);
    /// A raycast target is under the pointer's current position (game input can ignore such presses).
    bool IsPointerOverUi();
    /// The object receiving the current press, or nullptr when the pointer is up or pressed nothing.
    GameObject* pressedObject() const { return pressing_ ? data_.pointerPress.Get() : nullptr; }
    /// The enabled canvases on active objects, bottom first (drawing order), into `out` (cleared first).
    void GetCanvasesInDrawOrder(std::vector<Canvas*>& out) const;
    /// Canvases registered now (enabled on an active object).
    std::size_t canvasCount() const;

    /// Reads this frame's pointer edges and sends the events (the stage hook calls it once a frame).
    void Process();

    // --- used by Canvas itself ---
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    using HandlerCall = void (IPointerHandler::*)(PointerEventData&);

    void Press(Vec2 position);
    void Drag(Vec2 position);
    void Release(Vec2 position);
    /// Moves the event data to `position`, keeping the move in `delta`.
    void MoveTo(Vec2 position);
    /// The nearest object from `hit` upwards with an enabled pointer handler, or nullptr.
    static GameObject* ReceiverOf(GameObject* hit);
    static bool HasLiveHandler(const GameObject& object);
    /// Calls `call` on every enabled pointer handler of `object` while it stays active.
    void Send(GameObject& object, HandlerCall call);
    /// Top-most canvas first, into sorted_.
    void SortCanvasesTopFirst();
    /// Drops the entries of canvases unregistered or destroyed.
    void Compact();

    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t nextSerial_ = 0;
    PointerEventData data_;
    bool pressing_ = false;
    /// Reused buffers of the raycast, so a frame's dispatch allocates nothing once they have grown.
    std::vector<Canvas*> sorted_;
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
