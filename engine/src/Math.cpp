#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat Math::AngleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quat Math::Euler(Vec3 d) { return AngleAxis(d.y, Up()) * AngleAxis(d.x, Right()) * AngleAxis(d.z, Forward()); }

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

Vec3 Math::EulerAngles(Quat q) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]: the (row 1, col 2) entry is -sin(x); the rest of column 2 is cos(x) times sin(y), cos(y).
    float sx = -m[2][1];
    float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    float x = std::atan2(sx, cx);
    float y, z;
    if (cx > 1e-6f) {
        y = std::atan2(m[2][0], m[2][2]);
        // z from what is left once y and x are taken out: exact even close to straight up or down, where
        // reading it from the matrix entries (all scaled by cos(x)) loses most of its precision.
        Quat rest = glm::inverse(glm::angleAxis(y, Up()) * glm::angleAxis(x, Right())) * glm::normalize(q);
        z = 2.f * std::atan2(rest.z, rest.w);
    } else {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat Math::LookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return Identity();
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Forward parallel to up: pick any right that is perpendicular.
        x = glm::cross(std::fabs(z.y) < 0.99f ? Up() : Forward(), z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Math::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.f) b = -b;
    Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return glm::normalize(r);
}

Quat Math::Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Math::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * Rad2Deg;
}

Quat Math::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-5f) return to;
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

bool Math::Approximately(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool Math::Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Math::Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Math::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Math::Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Math::Normalized(Vec3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3{0.f};
}

float Math::Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

}  // namespace engine
