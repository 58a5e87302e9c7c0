#include "game/bot/BotDanger.h"

#include <algorithm>
#include <cmath>

#include "engine/NavMesh.h"
#include "game/bot/BotHazards.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotRules.h"

namespace {

/// How far ahead each escape direction is tried on the mesh. [Units: wu]
constexpr float EscapeStep = 1.5f;
constexpr int EscapeDirections = 16;
/// Weight of the wished direction among the escape directions.
constexpr float KeepCourse = 0.3f;
/// What stepping towards an obstacle costs an escape direction, against distance won from enemies.
constexpr float HazardPenalty = 100.f;
/// Closing speed from which an enemy counts as coming at the hero. [Units: wu/s]
constexpr float Coming = 0.2f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.z}; }

/// Whether the enemy is a threat to back away from now, and how urgently (0 to 1).
float Urgency(const BotView::Enemy& enemy, const BotView& view, float distance) {
    if (!BotRules::Beatable(enemy, view.weapon)) return distance < BotDanger::RunFromUnbeatable ? 1.f : 0.f;
    const float keep = BotRules::Reach(enemy) + BotDanger::Margin;
    if (distance >= keep) return 0.f;
    return std::clamp((keep - distance) * 2.f + 0.4f, 0.3f, 1.f);
}

}  // namespace

engine::Vec2 BotDanger::Adjust(const BotView& view, engine::Vec2 wish, bool ramming) {
    evading_ = false;
    if (ramming) return wish;
    float urgency = 0.f;
    bool waitForIt = false;
    for (const BotView::Enemy& enemy : view.enemies) {
        const float distance = BotRoute::Flat(view.hero, enemy.position);
        if (distance > ThreatDistance) continue;
        urgency = std::max(urgency, Urgency(enemy, view, distance));
        if (!BotRules::Beatable(enemy, view.weapon) || distance < 1e-3f) continue;
        // Within range and coming: stand and let the weapons fire rather than walk into it.
        const engine::Vec2 toHero = (Flat(view.hero) - Flat(enemy.position)) / distance;
        const float keep = BotRules::Reach(enemy) + Margin;
        const bool coming = glm::dot(Flat(enemy.velocity), toHero) > Coming;
        if (distance < keep + 1.f && coming && glm::dot(wish, -toHero) > 0.2f) waitForIt = true;
    }
    if (urgency > 0.f) {
        evading_ = true;
        return Escape(view, wish) * urgency;
    }
    return waitForIt ? engine::Vec2(0.f) : wish;
}

engine::Vec2 BotDanger::Escape(const BotView& view, engine::Vec2 wish) const {
    const float wishLength = glm::length(wish);
    const engine::Vec2 course = wishLength > 1e-3f ? wish / wishLength : engine::Vec2(0.f);
    engine::Vec2 best(0.f);
    float bestScore = -1e9f;
    for (int i = 0; i < EscapeDirections; ++i) {
        const float angle = 360.f * engine::Math::Deg2Rad * static_cast<float>(i) / EscapeDirections;
        const engine::Vec2 dir(std::cos(angle), std::sin(angle));
        const engine::Vec3 wanted = view.hero + engine::Vec3(dir.x, 0.f, dir.y) * EscapeStep;
        engine::Vec3 reached = wanted;
        engine::NavMesh::Raycast(view.hero, wanted, reached);
        float score = KeepCourse * glm::dot(dir, course);
        // Backing into burning ground or a spinner's sweep is worse than any enemy.
        if (!BotHazards::Clear(view, view.hero, reached, BotRules::HazardRoom)) score -= HazardPenalty;
        for (const BotView::Enemy& enemy : view.enemies) {
            const float before = BotRoute::Flat(view.hero, enemy.position);
            if (before > ThreatDistance || Urgency(enemy, view, before) <= 0.f) continue;
            // Distance won from this enemy, counting up to three times as much when it is near.
            const float weight = std::clamp(3.f / std::max(before, 0.1f), 1.f, 3.f);
            score += weight * (BotRoute::Flat(reached, enemy.position) - before) / EscapeStep;
        }
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}
