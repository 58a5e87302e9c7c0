#include "game/bot/BotHazards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/NavMesh.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSteering.h"

namespace {

constexpr float Far = std::numeric_limits<float>::max();
/// Distance between the points a leg is tested at. [Units: wu]
constexpr float Sample = 0.25f;
/// Points tried round a spinner's circle.
constexpr int RoundPoints = 8;
/// Points tried on each ring round an obstacle in the way.
constexpr int ViaPoints = 12;

/// `point` in the area's own X and Z.
engine::Vec2 Local(const BotArea& area, engine::Vec3 point) {
    const engine::Vec2 d(point.x - area.centre.x, point.z - area.centre.z);
    const engine::Vec2 axisZ(-area.axisX.y, area.axisX.x);
    return {glm::dot(d, area.axisX), glm::dot(d, axisZ)};
}

engine::Vec3 World(const BotArea& area, engine::Vec2 local, float y) {
    const engine::Vec2 axisZ(-area.axisX.y, area.axisX.x);
    const engine::Vec2 at = engine::Vec2(area.centre.x, area.centre.z) + area.axisX * local.x + axisZ * local.y;
    return {at.x, y, at.y};
}

/// The points just outside an obstacle that a way round it goes through.
void Waypoints(const BotView::Hazard& hazard, float y, std::vector<engine::Vec3>& out) {
    const float room = BotHazards::Keep + 0.25f;
    if (hazard.radius > 0.f) {
        // Outside the circle's inscribed polygon at every point: the corners of a polygon round it.
        const float r = (hazard.radius + room) / std::cos(glm::pi<float>() / RoundPoints);
        for (int i = 0; i < RoundPoints; ++i) {
            const float a = 2.f * glm::pi<float>() * static_cast<float>(i) / RoundPoints;
            out.push_back({hazard.area.centre.x + r * std::cos(a), y, hazard.area.centre.z + r * std::sin(a)});
        }
        return;
    }
    const engine::Vec2 h = hazard.area.half + engine::Vec2(room);
    for (const engine::Vec2 corner :
         {engine::Vec2(h.x, h.y), engine::Vec2(-h.x, h.y), engine::Vec2(-h.x, -h.y), engine::Vec2(h.x, -h.y)})
        out.push_back(World(hazard.area, corner, y));
}

bool Walkable(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 hit;
    return !engine::NavMesh::Raycast(a, b, hit);
}

}  // namespace

float BotHazards::DistanceTo(const BotView::Hazard& hazard, engine::Vec3 point) {
    if (hazard.radius > 0.f) return std::max(0.f, BotRoute::Flat(point, hazard.area.centre) - hazard.radius);
    return hazard.area.DistanceTo(point);
}

float BotHazards::Clearance(const BotView& view, engine::Vec3 point) {
    float nearest = Far;
    for (const BotView::Hazard& hazard : view.hazards) nearest = std::min(nearest, DistanceTo(hazard, point));
    return nearest;
}

bool BotHazards::Clear(const BotView& view, engine::Vec3 a, engine::Vec3 b, float room) {
    if (view.hazards.empty()) return true;
    const int steps = std::max(1, static_cast<int>(std::ceil(BotRoute::Flat(a, b) / Sample)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (Clearance(view, a + (b - a) * t) < room) return false;
    }
    return true;
}

// A small search over the points round every obstacle: legs between them must keep clear of all
// obstacles and be walkable; the shortest chain wins.
std::vector<engine::Vec3> BotHazards::Around(const BotView& view, engine::Vec3 a, engine::Vec3 b) {
    std::vector<engine::Vec3> nodes{a};
    for (const BotView::Hazard& hazard : view.hazards) Waypoints(hazard, a.y, nodes);
    nodes.push_back(b);
    const std::size_t n = nodes.size();
    std::vector<float> cost(n, Far);
    std::vector<std::size_t> from(n, n);
    std::vector<bool> done(n, false);
    cost[0] = 0.f;
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t at = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && cost[i] < Far && (at == n || cost[i] < cost[at])) at = i;
        if (at == n || at == n - 1) break;
        done[at] = true;
        for (std::size_t next = 1; next < n; ++next) {
            if (done[next]) continue;
            const float through = cost[at] + BotRoute::Flat(nodes[at], nodes[next]);
            if (through >= cost[next]) continue;
            if (!Clear(view, nodes[at], nodes[next], Keep) || !Walkable(nodes[at], nodes[next])) continue;
            cost[next] = through;
            from[next] = at;
        }
    }
    if (cost[n - 1] == Far) return {};
    std::vector<engine::Vec3> way;
    for (std::size_t i = n - 1; i != 0; i = from[i]) way.push_back(nodes[i]);
    std::reverse(way.begin(), way.end());
    return way;
}

// The way goes through a point off an obstacle the route runs into, reached and left along the mesh,
// both walks clear of every obstacle: it finds the other lane of a fork, where the straight legs round
// the obstacle's corners would run into walls.
std::vector<engine::Vec3> BotHazards::ViaMesh(const BotView& view, const std::vector<engine::Vec3>& route) {
    std::vector<engine::Vec3> best, there, on;
    const engine::Vec3 a = route.front(), b = route.back();
    float bestLength = Far;
    for (const BotView::Hazard& hazard : view.hazards) {
        if (!InTheWay(hazard, route)) continue;
        const float reach = std::max({hazard.radius, hazard.area.half.x, hazard.area.half.y});
        for (float ring : {1.5f, 3.5f, 5.5f}) {
            for (int i = 0; i < ViaPoints; ++i) {
                const float angle = 2.f * glm::pi<float>() * static_cast<float>(i) / ViaPoints;
                const engine::Vec3 wanted(hazard.area.centre.x + (reach + ring) * std::cos(angle), a.y,
                                          hazard.area.centre.z + (reach + ring) * std::sin(angle));
                engine::Vec3 via;
                if (!engine::NavMesh::SamplePosition(wanted, 0.5f, via) || Clearance(view, via) < Keep + 0.25f)
                    continue;
                if (!engine::NavMesh::CalculatePath(a, via, there) || !engine::NavMesh::CalculatePath(via, b, on))
                    continue;
                const float length = BotRoute::Length(there) + BotRoute::Length(on);
                if (length >= bestLength || !Along(view, there) || !Along(view, on)) continue;
                bestLength = length;
                best.assign(there.begin(), there.end());
                best.insert(best.end(), on.begin() + 1, on.end());
            }
        }
    }
    return best;
}

bool BotHazards::InTheWay(const BotView::Hazard& hazard, const std::vector<engine::Vec3>& route) {
    BotView alone;
    alone.hazards.push_back(hazard);
    return !Along(alone, route);
}

bool BotHazards::Along(const BotView& view, const std::vector<engine::Vec3>& corners) {
    for (std::size_t i = 1; i < corners.size(); ++i)
        if (!Clear(view, corners[i - 1], corners[i], Keep)) return false;
    return true;
}

void BotHazards::Detour(const BotView& view, std::vector<engine::Vec3>& corners) {
    if (view.hazards.empty() || corners.size() < 2 || Along(view, corners)) return;
    // A goal or a start beside an obstacle leaves no clear way: the legs are bent one by one instead.
    if (Clearance(view, corners.front()) >= Keep && Clearance(view, corners.back()) >= Keep) {
        std::vector<engine::Vec3> way = ViaMesh(view, corners);
        if (!way.empty()) {
            corners = std::move(way);
            return;
        }
    }
    std::vector<engine::Vec3> bent{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const engine::Vec3 a = bent.back(), b = corners[i];
        // A leg that starts or ends too near an obstacle cannot do better: it is kept as it is.
        if (Clear(view, a, b, Keep) || Clearance(view, a) < Keep || Clearance(view, b) < Keep) {
            bent.push_back(b);
            continue;
        }
        const std::vector<engine::Vec3> way = Around(view, a, b);
        if (way.empty()) {
            bent.push_back(b);
            continue;
        }
        bent.insert(bent.end(), way.begin(), way.end());
    }
    corners = std::move(bent);
}

engine::Vec2 BotHazards::Outward(const BotView::Hazard& hazard, engine::Vec3 point) {
    engine::Vec2 out;
    if (hazard.radius > 0.f) {
        out = engine::Vec2(point.x - hazard.area.centre.x, point.z - hazard.area.centre.z);
    } else {
        const engine::Vec2 local = Local(hazard.area, point);
        const engine::Vec2 nearest = glm::clamp(local, -hazard.area.half, hazard.area.half);
        const engine::Vec2 axisZ(-hazard.area.axisX.y, hazard.area.axisX.x);
        const engine::Vec2 d = local - nearest;
        out = hazard.area.axisX * d.x + axisZ * d.y;
    }
    const float length = glm::length(out);
    return length > 1e-4f ? out / length : engine::Vec2(0.f);
}

engine::Vec2 BotHazards::KeepOff(const BotView& view, engine::Vec2 wish) {
    for (const BotView::Hazard& hazard : view.hazards) {
        if (DistanceTo(hazard, view.hero) > Near) continue;
        wish = BotSteering::Deflect(wish, Outward(hazard, view.hero));
    }
    return wish;
}
