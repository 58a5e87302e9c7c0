#pragma once
// Where the scene is seen from: a position, a rotation (looking along its forward, +Z) and a
// perspective lens. The renderer takes it from the object tagged "MainCamera"; without one it uses
// Default(), behind and above the origin.
#include <glm/mat4x4.hpp>

#include "engine/Math.h"

namespace engine {

class Transform;

class CameraView {
public:
    /// Vertical field of view. [Units: degrees]
    static constexpr float kFieldOfView = 50.f;
    /// [Units: wu]
    static constexpr float kNearClip = 0.3f;
    /// [Units: wu]
    static constexpr float kFarClip = 400.f;

    CameraView() = default;
    CameraView(Vec3 position, Quat rotation) : position_(position), rotation_(rotation) {}
    /// The view from a camera object's world placement.
    static CameraView From(const Transform& camera);
    /// 12 wu up and 9 wu behind the origin, looking down at it.
    static CameraView Default();

    Vec3 position() const { return position_; }
    Quat rotation() const { return rotation_; }
    Vec3 forward() const { return rotation_ * Math::Forward(); }
    Vec3 right() const { return rotation_ * Math::Right(); }
    Vec3 up() const { return rotation_ * Math::Up(); }

    /// World to view space (left-handed, looking along +Z).
    glm::mat4 view() const;
    /// View to clip space for a screen `aspect` (width / height) wide; depth -1 (near) to 1 (far).
    glm::mat4 projection(float aspect) const;
    /// A world point on a screen of `screen` pixels: x, y in pixels from the bottom left, z the
    /// distance in front of the camera (negative behind it). [Units: px, px, wu]
    Vec3 WorldToScreen(Vec3 world, Vec2 screen) const;

private:
    Vec3 position_{0.f};
    Quat rotation_ = Math::Identity();
};

}  // namespace engine
