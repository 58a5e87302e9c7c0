#include "ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

using Kind = Collider::WorldShape::Kind;

/// The segment at the core of a capsule (a point for a sphere).
struct Core {
    Vec3 from;
    Vec3 to;
};

Core CoreOf(const ShapeOverlap::Placed& p) {
    if (p.shape.kind != Kind::Capsule) return {p.centre, p.centre};
    const Vec3 half = p.rotation * Vec3(0.f, 0.5f * p.shape.dims.y, 0.f);
    return {p.centre - half, p.centre + half};
}

/// Squared distance between two segments (Ericson, Real-Time Collision Detection, 5.1.9).
float SegmentGap2(const Core& a, const Core& b) {
    const Vec3 d1 = a.to - a.from, d2 = b.to - b.from, r = a.from - b.from;
    const float l1 = glm::dot(d1, d1), l2 = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    if (l1 <= 1e-12f && l2 <= 1e-12f) return glm::dot(r, r);
    if (l1 <= 1e-12f) {
        t = std::clamp(f / l2, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (l2 <= 1e-12f) {
            s = std::clamp(-c / l1, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2), denom = l1 * l2 - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * l2) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / l2;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / l1, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / l1, 0.f, 1.f);
            }
        }
    }
    const Vec3 gap = (a.from + d1 * s) - (b.from + d2 * t);
    return glm::dot(gap, gap);
}

/// Two boxes by their separating axes: the three faces of each and the nine edge pairs (Ericson 4.4.1).
bool BoxesOverlap(const ShapeOverlap::Placed& a, const ShapeOverlap::Placed& b, float slack) {
    const glm::mat3 ua = glm::mat3_cast(a.rotation), ub = glm::mat3_cast(b.rotation);
    const Vec3 ea = a.shape.dims, eb = b.shape.dims;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ua[i], ub[j]);
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    const Vec3 d = b.centre - a.centre;
    const float t[3] = {glm::dot(d, ua[0]), glm::dot(d, ua[1]), glm::dot(d, ua[2])};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2] + slack)
            return false;
    for (int j = 0; j < 3; ++j) {
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j] + slack)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb + slack) return false;
        }
    }
    return true;
}

/// A box and a capsule (or sphere): the distance from the box to the points of the core segment is
/// convex along it, so a search for its least value along the segment settles it.
bool BoxNearCore(const ShapeOverlap::Placed& box, const Core& core, float reach) {
    const auto gap2 = [&](float s) {
        const Vec3 p = core.from + (core.to - core.from) * s;
        const Vec3 g = p - ShapeOverlap::ClosestPoint(box, p);
        return glm::dot(g, g);
    };
    if (core.from == core.to) return gap2(0.f) <= reach * reach;
    float lo = 0.f, hi = 1.f;
    for (int i = 0; i < 24 && hi - lo > 1e-4f; ++i) {
        const float m1 = lo + (hi - lo) / 3.f, m2 = hi - (hi - lo) / 3.f;
        if (gap2(m1) < gap2(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min({gap2(0.f), gap2(1.f), gap2(0.5f * (lo + hi))}) <= reach * reach;
}

}  // namespace

Vec3 ShapeOverlap::ClosestPoint(const Placed& p, Vec3 point) {
    const Vec3 local = glm::inverse(p.rotation) * (point - p.centre);
    if (p.shape.kind == Kind::Box) return p.centre + p.rotation * glm::clamp(local, -p.shape.dims, p.shape.dims);
    // Sphere and capsule: within the radius of the nearest point of their core (a point or a segment).
    Vec3 nearest(0.f);
    if (p.shape.kind == Kind::Capsule) nearest.y = std::clamp(local.y, -0.5f * p.shape.dims.y, 0.5f * p.shape.dims.y);
    const float radius = p.shape.dims.x;
    const Vec3 out = local - nearest;
    const float length = glm::length(out);
    nearest = length > radius ? nearest + out * (radius / length) : local;
    return p.centre + p.rotation * nearest;
}

Vec3 ShapeOverlap::HalfBounds(const Placed& p) {
    if (p.shape.kind == Kind::Sphere) return Vec3(p.shape.dims.x);
    if (p.shape.kind == Kind::Capsule)
        return glm::abs(p.rotation * Vec3(0.f, 0.5f * p.shape.dims.y, 0.f)) + p.shape.dims.x;
    const glm::mat3 u = glm::mat3_cast(p.rotation);
    return glm::abs(u[0]) * p.shape.dims.x + glm::abs(u[1]) * p.shape.dims.y + glm::abs(u[2]) * p.shape.dims.z;
}

bool ShapeOverlap::Overlap(const Placed& a, const Placed& b, float slack) {
    if (a.shape.kind == Kind::Box && b.shape.kind == Kind::Box) return BoxesOverlap(a, b, slack);
    if (b.shape.kind == Kind::Box) return Overlap(b, a, slack);
    // Now b is a sphere or a capsule: its core and radius.
    const Core core = CoreOf(b);
    const float reach = b.shape.dims.x + slack;
    if (a.shape.kind == Kind::Box) return BoxNearCore(a, core, reach);
    const float both = reach + a.shape.dims.x;
    return SegmentGap2(CoreOf(a), core) <= both * both;
}

}  // namespace engine
