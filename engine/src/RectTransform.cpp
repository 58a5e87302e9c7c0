/*
 * Works out where a UI rectangle lies from its anchors, pivot, offsets and ancestors. ComputeFrame
 * and ParentFrame call each other up the hierarchy until a root canvas or the screen ends the
 * climb. A frame pairs a matrix into canvas units with a rectangle in local units whose origin is
 * the pivot. Nothing is cached here, so each query repeats the climb and sees current values; the
 * screen functions then apply the canvas scale factor.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

namespace {

/// The root canvas on `object` itself, or nullptr.
const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// The pivot becomes the origin: size 100 x 40 with pivot (0.5, 0.5) gives a rectangle starting at
// (-50, -20).
Rect PivotRect(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

}  // namespace

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    GameObject& object = GameObject::Create(std::move(name));
    if (parent) object.transform().SetParent(parent, false);
    return object.AddComponent<RectTransform>();
}

Vec3 RectTransform::localScale() const { return transform().localScale(); }

Rect RectTransform::rect() const { return ComputeFrame().rect; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentFrame().rect;
    // ComputeFrame adds this anchor span to sizeDelta, so it is taken off here. With a parent 200
    // wide and anchors at 0.25 and 0.75, a size of 120 stores 20.
    const float span = (anchorMax[i] - anchorMin[i]) * parent.size()[i];
    sizeDelta[i] = size - span;
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Tested before the canvas, so a root canvas with its own RectTransform is returned as the
        // parent. ParentFrame keeps the same order.
        if (auto* rt = t->GetComponent<RectTransform>()) return rt;
        if (RootCanvasOn(t->gameObject())) return nullptr;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float RectTransform::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

// Anchors are fractions of the parent, measured from its minimum corner, which is seldom zero
// because the parent's origin is its pivot. Equal anchors give an empty rectangle, leaving
// sizeDelta as the whole size.
Rect RectTransform::AnchorRect(const Rect& parent) const {
    const Vec2 min = parent.min() + anchorMin * parent.size();
    const Vec2 max = parent.min() + anchorMax * parent.size();
    return Rect::FromMinMax(min, max);
}

RectTransform::Frame RectTransform::ParentFrame() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* rt = t->GetComponent<RectTransform>()) return rt->ComputeFrame();
        if (const Canvas* c = RootCanvasOn(t->gameObject()))
            return {glm::mat4(1.f), Rect{0.f, 0.f, c->size().x, c->size().y}};
    }
    // Outside any canvas: the screen, one unit per pixel.
    return {glm::mat4(1.f), Rect{0.f, 0.f, Screen::size().x, Screen::size().y}};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    // A root canvas takes its size from the canvas and ignores its own anchors, offsets, rotation
    // and scale. Shifting by pivot * size puts its minimum corner at (0, 0).
    if (const Canvas* c = RootCanvasOn(gameObject())) {
        const Vec2 size = c->size();
        return {glm::translate(glm::mat4(1.f), Vec3(pivot * size, 0.f)), PivotRect(size, pivot)};
    }
    const Frame parent = ParentFrame();
    const Rect anchors = AnchorRect(parent.rect);
    const Vec2 size = sizeDelta + anchors.size();
    // Where the pivot lands in the parent. In a parent from (0, 0) to (200, 100), anchors and
    // pivot at 0.5 with anchoredPosition (10, 0) give (110, 50).
    const Vec2 at = anchors.min() + anchors.size() * pivot + anchoredPosition;
    const Transform& t = transform();
    // Applied right to left: scale, rotate, then move, so both scaling and turning happen about
    // the pivot. The scale stays in the matrix and does not change rect.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), Vec3(at, 0.f)) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.f), t.localScale());
    return {parent.toCanvas * local, PivotRect(size, pivot)};
}

glm::mat4 RectTransform::localToCanvasMatrix() const { return ComputeFrame().toCanvas; }

glm::mat4 RectTransform::localToScreenMatrix() const {
    const float factor = scaleFactor();
    // The factor is applied last, turning canvas units into pixels; depth is left unscaled.
    return glm::scale(glm::mat4(1.f), Vec3(factor, factor, 1.f)) * localToCanvasMatrix();
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 localPoint) const {
    return Vec2(localToScreenMatrix() * Vec4(localPoint, 0.f, 1.f));
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    const Vec2 lo = r.min(), hi = r.max();
    return {Vec3(lo.x, lo.y, 0.f), Vec3(lo.x, hi.y, 0.f), Vec3(hi.x, hi.y, 0.f), Vec3(hi.x, lo.y, 0.f)};
}

// The corners come out in screen pixels, in the order of GetLocalCorners.
std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::mat4 toScreen = localToScreenMatrix();
    std::array<Vec3, 4> corners = GetLocalCorners();
    for (Vec3& c : corners) c = Vec3(toScreen * Vec4(c, 1.f));
    return corners;
}

// The upright box around all four corners, so a rotated rectangle gets a larger one: a 10 x 10
// square turned by 45 degrees measures about 14.1 each way at scale 1.
Rect RectTransform::screenRect() const {
    const std::array<Vec3, 4> corners = GetWorldCorners();
    Vec2 lo(corners[0]), hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace engine
