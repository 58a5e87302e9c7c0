#pragma once
// Implemented by a component (next to Behaviour or Component) that wants the primary pointer when it
// goes down over a raycast target on its object or below it (a joystick area, a drag surface, Button).
// The press goes to the nearest such object from the hit upwards; every enabled handler on that object
// then gets the down, a drag for each frame the pointer moved while held, and the up, wherever the
// pointer is by then. A click follows the up when the pointer is released over the same receiver.
// Handlers that are disabled or on inactive objects get nothing.
#include "engine/PointerEventData.h"

namespace engine {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) { (void)data; }
    /// The pointer moved while held (data.delta is the move).
    virtual void OnDrag(PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(PointerEventData& data) { (void)data; }
    /// Up over the same receiver that got the down, after OnPointerUp.
    virtual void OnPointerClick(PointerEventData& data) { (void)data; }
};

}  // namespace engine
