#pragma once
// What a pointer handler is told about the primary pointer during one press: where it is, where it
// went down, how far it moved since the last event, and which objects are involved. One press, from
// down to up, keeps the same data (handlers may keep notes in it between events).
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

struct PointerEventData {
    /// Where the pointer is now. [Units: px, from the bottom left]
    Vec2 position{0.f};
    /// Where it went down. [Units: px]
    Vec2 pressPosition{0.f};
    /// Movement since the previous event of this press (zero on the down). [Units: px]
    Vec2 delta{0.f};
    /// The object whose handlers got the down (the receiver of this press); none if it is gone.
    Ref<GameObject> pointerPress;
    /// The top-most raycast target under the pointer at the down, then at the up; none over no UI.
    Ref<GameObject> hit;
    /// Between the down and the up.
    bool pressed = false;
};

}  // namespace engine
