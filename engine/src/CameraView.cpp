/*
 * Builds left-handed view and projection matrices from a camera pose and maps world points to
 * screen pixels.
 */
#include "engine/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace engine {

CameraView CameraView::From(const Transform& camera) { return CameraView(camera.position(), camera.rotation()); }

CameraView CameraView::Default() {
    const Vec3 position(0.f, 12.f, -9.f);
    // The direction -position points at the world origin.
    return CameraView(position, Math::LookRotation(-position));
}

glm::mat4 CameraView::view() const { return glm::lookAtLH(position_, position_ + forward(), up()); }

glm::mat4 CameraView::projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(kFieldOfView), aspect > 0.f ? aspect : 1.f, kNearClip, kFarClip);
}

Vec3 CameraView::WorldToScreen(Vec3 world, Vec2 screen) const {
    const Vec4 clip = projection(screen.x / screen.y) * view() * Vec4(world, 1.f);
    const float depth = glm::dot(world - position_, forward());
    // A point level with the camera has no projection, so the division is skipped.
    if (clip.w == 0.f) return {0.f, 0.f, depth};
    const Vec2 ndc = Vec2(clip) / clip.w;
    // The view's centre, 0 in ndc, lands at (960, 540) on a 1920 x 1080 screen. Points behind the
    // camera also get coordinates; their negative depth tells them apart.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, depth};
}

}  // namespace engine
