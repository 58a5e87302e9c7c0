#pragma once
// Vector and rotation types of the engine, and the helpers that give them the engine's conventions:
// left-handed space (+X right, +Y up, +Z forward), angles in degrees, rotations as quaternions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
/// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

/// Static helpers on vectors and quaternions with the engine's conventions.
class Math {
public:
    static constexpr float Rad2Deg = 57.29577951308232f;
    static constexpr float Deg2Rad = 0.017453292519943295f;

    static Vec3 Forward() { return {0.f, 0.f, 1.f}; }
    static Vec3 Up() { return {0.f, 1.f, 0.f}; }
    static Vec3 Right() { return {1.f, 0.f, 0.f}; }
    static Quat Identity() { return {1.f, 0.f, 0.f, 0.f}; }

    /// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives the identity).
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Rotation by Euler angles in degrees, applied about Z, then X, then Y.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    /// Euler angles in degrees (each 0..360) of a rotation; the inverse of Euler.
    static Vec3 EulerAngles(Quat q);
    /// Rotation whose forward is `forward` and whose up lies towards `up`; a zero forward gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Up());
    /// Component-wise interpolation then normalisation; `t` is clamped to 0..1.
    static Quat Lerp(Quat a, Quat b, float t);
    /// Spherical interpolation; `t` is clamped to 0..1.
    static Quat Slerp(Quat a, Quat b, float t);
    /// Turns `from` towards `to` by at most `maxDegrees`.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    /// Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);
    /// Approximate equality: squared distance below 1e-10.
    static bool Approximately(Vec3 a, Vec3 b);
    static bool Approximately(float a, float b);
    static float Clamp01(float v);
    static float Lerp(float a, float b, float t);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
    /// `v` scaled to length 1, or zero for a (near) zero vector.
    static Vec3 Normalized(Vec3 v);
    static float Distance(Vec3 a, Vec3 b);
};

}  // namespace engine
