#pragma once
// The rectangle of a piece of user interface, laid out in the rectangle of its parent: the nearest
// ancestor with a RectTransform, else the canvas (the whole screen in canvas units), else, outside any
// canvas, the screen at one unit per pixel. It sits beside the object's Transform, whose local scale
// and rotation (about the pivot) it applies; the Transform's local position is not used: the place
// comes from the anchors and anchoredPosition.
//
//   size             = sizeDelta + (anchorMax - anchorMin) * parentSize
//   pivot position   = the point at `pivot` within the anchor rectangle, plus anchoredPosition
//
// The layout is computed whenever it is read, from the values up the chain at that moment, so nothing
// is ever stale. On the object of a root canvas the rectangle is driven: it always covers the screen.
#include <array>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Canvas;
class Transform;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// A new active object with a RectTransform, under `parent` (keeping its local values) or at the
    /// root of the scene for new objects.
    static RectTransform& Create(std::string name, Transform* parent = nullptr);

    /// Lower-left corner of the anchor rectangle, as a fraction of the parent rectangle. [Limit: 0..1]
    Vec2 anchorMin{0.5f};
    /// Upper-right corner of the anchor rectangle, as a fraction of the parent rectangle. [Limit: 0..1]
    Vec2 anchorMax{0.5f};
    /// The point of this rectangle that is placed, rotated and scaled about, as a fraction of its size.
    Vec2 pivot{0.5f};
    /// Offset of the pivot from its reference point in the anchor rectangle. [Units: canvas units]
    Vec2 anchoredPosition{0.f};
    /// Size beyond the anchor rectangle (the whole size for point anchors). [Units: canvas units]
    Vec2 sizeDelta{100.f};

    /// The rectangle in local space, relative to the pivot (unscaled). [Units: canvas units]
    Rect rect() const;
    /// rect().size(). [Units: canvas units]
    Vec2 size() const { return rect().size(); }
    /// The transform's local scale, applied about the pivot.
    Vec3 localScale() const;
    /// Keeps the anchors and sets sizeDelta so that the size along `axis` is `size`. [Units: canvas units]
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle this one is laid out in, or nullptr when that is the canvas or the screen.
    RectTransform* parentRect() const;
    /// The nearest canvas on this object or above, or nullptr.
    Canvas* canvas() const;
    /// Screen pixels per canvas unit of the root canvas above; 1 outside any canvas.
    float scaleFactor() const;

    /// Local space (relative to the pivot) to the root canvas's space (origin at the bottom left of
    /// the screen). [Units: canvas units]
    glm::mat4 localToCanvasMatrix() const;
    /// Local space to screen pixels (origin bottom left).
    glm::mat4 localToScreenMatrix() const;
    /// A local point (relative to the pivot) on the screen. [Units: px]
    Vec2 LocalToScreenPoint(Vec2 localPoint) const;
    /// The corners of rect() in local space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetLocalCorners() const;
    /// The corners in screen pixels (overlay canvases have no other world space), in the order of
    /// GetLocalCorners. [Units: px]
    std::array<Vec3, 4> GetWorldCorners() const;
    /// The smallest screen rectangle holding the four world corners. [Units: px]
    Rect screenRect() const;

private:
    /// Where a rectangle is: its local rect (relative to the pivot) and local-to-canvas matrix.
    struct Frame {
        glm::mat4 toCanvas{1.f};
        Rect rect;
    };
    Frame ComputeFrame() const;
    /// The frame of the rectangle this one is laid out in.
    Frame ParentFrame() const;
    /// The anchor rectangle in the parent's local space.
    Rect AnchorRect(const Rect& parent) const;
};

}  // namespace engine
