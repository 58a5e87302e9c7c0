#include "engine/RectTransformUtility.h"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/RectTransform.h"

namespace engine {

namespace {

/// Below this the rectangle's axes on screen are taken as parallel. [Units: px^2 per canvas unit^2]
constexpr float kDegenerate = 1e-9f;

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Transform* camera, Vec2& localPoint) {
    (void)camera;
    // The screen is looked at straight along Z: solve screen = origin + x * axisX + y * axisY in 2D.
    const glm::mat4 m = rect.localToScreenMatrix();
    const Vec2 axisX(m[0]), axisY(m[1]), origin(m[3]);
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (std::abs(det) < kDegenerate) return false;
    const Vec2 d = screenPoint - origin;
    localPoint = {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Transform* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}

bool RectTransformUtility::WorldToScreenPoint(const Transform* camera, Vec3 worldPoint, Vec2& screenPoint) {
    if (camera) return false;
    screenPoint = Vec2(worldPoint);
    return true;
}

}  // namespace engine
