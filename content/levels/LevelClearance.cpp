/*
 * Measures how much room each end of a wall leaves up to the next wall or the edge of the ground,
 * and how near items lie to walls, and turns what is too tight into warnings. Report takes the two
 * ends of each wall's footprint and hands them to GapAtEnd, which keeps the smallest distance that
 * SegmentToFootprint finds and then weighs the ground's edge against it. Report only sees what was
 * added before it runs.
 */
#include "content/levels/LevelClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/levels/LevelText.h"
#include "engine/NavMeshBuildSettings.h"

namespace {

using engine::Vec2;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects p onto a-b and clamps to the segment: with a (0, 0), b (4, 0) and p (6, 3), t is 24 /
// 16, cut to 1, so the distance is taken from b, about 3.61. A segment of no length counts as the
// point a.
float PointToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    const float t = length > 0.f ? std::clamp(glm::dot(p - a, ab) / length, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// Each segment's ends must fall on different sides of the other. Segments that merely touch may
// give false; the point distances in SegmentToFootprint then come out as 0.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0.f) != (d2 > 0.f)) && ((d3 > 0.f) != (d4 > 0.f));
}

// A point is outside once it lies left of one edge and right of another, so the corners may run
// either way round. Points on an edge count as inside.
bool Inside(Vec2 p, const std::array<Vec2, 4>& corners) {
    bool left = false, right = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float side = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
        left = left || side > 1e-5f;
        right = right || side < -1e-5f;
    }
    return !(left && right);
}

/// Distance on the ground between the segment a-b and a footprint; 0 where they meet.
float SegmentToFootprint(Vec2 a, Vec2 b, const std::array<Vec2, 4>& corners) {
    if (Inside(a, corners) || Inside(b, corners)) return 0.f;
    float distance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 c = corners[i], d = corners[(i + 1) % 4];
        if (SegmentsCross(a, b, c, d)) return 0.f;
        // Segments that do not cross are nearest at an end of one of them; d needs no test here,
        // as it is the next edge's c.
        distance = std::min({distance, PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b)});
    }
    return distance;
}

std::string Rounded(float value) { return LevelText::Number(std::round(value * 100.f) / 100.f); }

}  // namespace

float LevelClearance::HeroClearance() { return engine::NavMeshBuildSettings{}.agentRadius; }

float LevelClearance::GapAtEnd(const WallBox& wall, Vec2 end0, Vec2 end1, Vec2 outward, std::string& closedBy) const {
    const Vec2 middle = (end0 + end1) * 0.5f;
    float gap = std::numeric_limits<float>::max();
    for (const WallBox& other : walls_) {
        if (&other == &wall) continue;
        const auto corners = other.box.Corners();
        // Only what lies beyond the end closes its gap; a wall alongside it is not in the way.
        bool beyond = false;
        for (const Vec2 corner : corners) beyond = beyond || glm::dot(corner - middle, outward) > Touching;
        if (!beyond) continue;
        const float d = SegmentToFootprint(end0, end1, corners);
        if (d >= gap) continue;
        gap = d;
        closedBy = other.element;
    }
    // The edge of the ground the end stands over.
    const Vec2 past = middle + outward * Touching;
    // Stays 0 when no ground covers the point just past the end, and then only walls can bound the
    // gap. Where several grounds cover it, the one reaching farthest counts.
    float edge = 0.f;
    for (const LevelBox& ground : grounds_)
        if (ground.Covers(engine::Vec3(past.x, ground.position.y, past.y)))
            edge = std::max(edge, ground.ExitDistance(past, outward) + Touching);
    if (edge > Touching && edge < gap) {
        gap = edge;
        closedBy.clear();
    }
    // With nothing beyond the end this is still the largest float, which Report passes over as
    // wide enough.
    return gap;
}

void LevelClearance::Report(const std::function<std::string(const std::string&)>& label,
                            std::vector<LevelProblem>& warnings) const {
    const engine::NavMeshBuildSettings bake;
    const float passable = 2.f * bake.agentRadius + bake.cellSize;
    for (const WallBox& wall : walls_) {
        const auto c = wall.box.Corners();
        // The two short sides of the footprint are the wall's ends.
        const bool alongX = wall.box.size.x >= wall.box.size.z;
        // A square footprint counts as lying along x, so only that pair of its sides is tested.
        const Vec2 ends[2][2] = {{c[0], alongX ? c[3] : c[1]}, {alongX ? c[1] : c[3], c[2]}};
        for (int e = 0; e < 2; ++e) {
            const Vec2 middle = (ends[e][0] + ends[e][1]) * 0.5f;
            const Vec2 other = (ends[1 - e][0] + ends[1 - e][1]) * 0.5f;
            // Ends that coincide give no direction, and normalizing would divide by zero.
            if (glm::length(middle - other) < 1e-4f) continue;
            const Vec2 outward = glm::normalize(middle - other);
            std::string closedBy;
            const float gap = GapAtEnd(wall, ends[e][0], ends[e][1], outward, closedBy);
            if (gap <= Touching || gap >= passable) continue;
            const std::string what = closedBy.empty() ? "the edge of the ground" : label(closedBy);
            warnings.push_back(
                {wall.element, "the gap of " + Rounded(gap) + (Rounded(gap) == "1" ? " unit" : " units") +
                                   " at its end near [" + Rounded(middle.x) + ", " + Rounded(middle.y) + "] to " +
                                   what + " is closed to the hero: he keeps " + LevelText::Number(bake.agentRadius) +
                                   " from walls and edges, so he needs more than " + LevelText::Number(passable) +
                                   " to pass"});
        }
    }
    std::string lastReported;
    for (const ItemPoint& item : items_) {
        // Points of one field warn once, provided they were added one after another.
        if (item.field == lastReported) continue;
        for (const WallBox& wall : walls_) {
            const float distance = wall.box.DistanceTo(item.point);
            if (distance >= ItemDistance) continue;
            warnings.push_back({item.field, "lies " + Rounded(distance) + " units from " + label(wall.element) +
                                                "; keep items a unit from walls (the hero keeps " +
                                                LevelText::Number(HeroClearance()) + " from them)"});
            lastReported = item.field;
            // The wall named is the first one too near, not necessarily the nearest.
            break;
        }
    }
}
