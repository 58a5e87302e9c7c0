#pragma once
// Conversions between screen pixels and the local space of RectTransforms, for code that follows the
// pointer (a joystick placing its base under the finger, dragging). Screen points are in pixels from
// the bottom left. The camera arguments are for canvases seen through a camera; the engine has no
// cameras yet, so every canvas is treated as an overlay and they are not used.
#include "engine/Math.h"

namespace engine {

class RectTransform;
class Transform;

class RectTransformUtility {
public:
    /// The point of `rect`'s plane under `screenPoint`, in its local space (relative to its pivot, in
    /// canvas units). False, leaving `localPoint` alone, when the rectangle is flattened to a line or
    /// a point (a zero scale) so that no single point lies under the screen point.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Transform* camera,
                                                   Vec2& localPoint);
    /// `screenPoint` lies inside `rect` as it appears on the screen (scaled and rotated).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Transform* camera = nullptr);
    /// Without a camera, overlay space: world units are screen pixels, so the point's x and y, and
    /// true. With a camera: false, since the engine has no camera projection yet.
    static bool WorldToScreenPoint(const Transform* camera, Vec3 worldPoint, Vec2& screenPoint);
};

}  // namespace engine
