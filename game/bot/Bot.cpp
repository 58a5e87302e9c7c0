#include "game/bot/Bot.h"

#include <algorithm>
#include <utility>

#include "engine/Input.h"
#include "game/bot/BotHazards.h"
#include "game/bot/BotRules.h"

namespace {

/// A goal the hero does not get nearer to by this much in `StuckAfter` seconds is left alone.
constexpr float Headway = 0.75f;
constexpr double StuckAfter = 2.0;
/// How long a goal given up is left alone. [Units: s]
constexpr double AvoidFor = 6.0;
/// Longest time spent on one goal. [Units: s]
constexpr double GoalTimeout = 25.0;
/// Within this the hero steers straight at the goal instead of along the route. [Units: wu]
constexpr float Straight = 1.5f;
/// Time on a trigger with nothing happening before stepping off and on again. [Units: s]
constexpr double FreshEntryAfter = 1.6;
constexpr double StepOffFor = 0.5;
constexpr float StepOffDistance = 2.5f;
/// Pads that are not the goal are not come nearer than this (the hero's own half width and some).
/// [Units: wu]
constexpr float KeepOffPad = 0.9f;

engine::Vec2 Towards(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec2 d(to.x - from.x, to.z - from.z);
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : engine::Vec2(0.f);
}

template <class List>
auto FindId(const List& list, engine::ObjectId id) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.id == id; });
}

}  // namespace

void Bot::Tick() {
    sight_->Look(view_);
    ForgetAnEndedLevel();
    if (!view_.present || view_.over) {
        if (playOn && view_.playButtonShown && !steering_.pressed()) return TapPlay();
        return steering_.Release();
    }
    const bool payingAtPad = goal_.kind == BotGoal::Kind::Pad && insideSince_ >= 0.0;
    if (GoalGone() || (view_.time >= nextPlan_ && !payingAtPad)) Replan();
    engine::Vec2 wish = KeepOffPads(FollowGoal());
    const bool ramming = goal_.kind == BotGoal::Kind::Enemy && view_.weapon.rams;
    wish = BotHazards::KeepOff(view_, danger_.Adjust(view_, wish, ramming));
    WatchProgress(wish);
    steering_.Steer(wish, view_);
}

void Bot::ForgetAnEndedLevel() {
    if (level_ == view_.level) return;
    const bool goOn = playOn;
    BotView seen = std::move(view_);
    *this = Bot(*sight_);
    playOn = goOn;
    view_ = std::move(seen);
    level_ = view_.level;
}

void Bot::TapPlay() {
    if (!tapping_) {
        engine::Input::PointerDownAt(view_.playButton);
        tapping_ = true;
        return;
    }
    engine::Input::PointerUpAt(view_.playButton);
    tapping_ = false;
}

void Bot::Replan() {
    nextPlan_ = view_.time + ReplanEvery;
    const BotGoal next = plan_.Choose(view_);
    if (!next.Same(goal_)) {
        goalSince_ = view_.time;
        insideSince_ = -1.0;
        progressFrom_ = view_.hero;
        progressSince_ = view_.time;
    }
    goal_ = next;
    if (goal_.kind == BotGoal::Kind::None) return route_.Clear();
    route_.Plan(view_.hero, goal_.position);
    route_.Bend([this](std::vector<engine::Vec3>& corners) { BotHazards::Detour(view_, corners); });
}

bool Bot::GoalGone() const {
    switch (goal_.kind) {
        case BotGoal::Kind::Pixel:
            return FindId(view_.pixels, goal_.id) == view_.pixels.end();
        case BotGoal::Kind::Pad:
            return FindId(view_.pads, goal_.id) == view_.pads.end();
        case BotGoal::Kind::Enemy:
            return FindId(view_.enemies, goal_.id) == view_.enemies.end();
        case BotGoal::Kind::Bridge: {
            auto bridge = FindId(view_.bridges, goal_.id);
            return bridge == view_.bridges.end() || bridge->built;
        }
        default:
            return false;
    }
}

engine::Vec2 Bot::FollowGoal() {
    if (view_.time < stepOffUntil_) return Towards(view_.hero, stepOffTo_);
    switch (goal_.kind) {
        case BotGoal::Kind::None:
            return engine::Vec2(0.f);
        case BotGoal::Kind::Pad: {
            auto pad = FindId(view_.pads, goal_.id);
            return pad == view_.pads.end() ? engine::Vec2(0.f) : OnPad(*pad);
        }
        case BotGoal::Kind::Bridge: {
            auto bridge = FindId(view_.bridges, goal_.id);
            return bridge == view_.bridges.end() ? engine::Vec2(0.f) : AtBridge(*bridge);
        }
        case BotGoal::Kind::Enemy: {
            auto enemy = FindId(view_.enemies, goal_.id);
            if (enemy != view_.enemies.end()) goal_.position = enemy->position;
            return Approach(goal_.position, 0.f);
        }
        default:
            return Approach(goal_.position, 0.f);
    }
}

engine::Vec2 Bot::Approach(engine::Vec3 target, float slowWithin) {
    const float distance = BotRoute::Flat(view_.hero, target);
    engine::Vec2 direction = distance < Straight ? Towards(view_.hero, target) : route_.Direction(view_.hero);
    if (glm::length(direction) < 0.5f) direction = Towards(view_.hero, target);
    const float speed = slowWithin > 0.f ? std::clamp(distance / slowWithin, 0.35f, 1.f) : 1.f;
    return direction * speed;
}

// On the pad the hero stands still while the cubes go; a price that stops falling while he still
// carries cubes means the pad took nothing (he came with an empty column): step off and on again.
engine::Vec2 Bot::OnPad(const BotView::Pad& pad) {
    if (!pad.area.Covers(view_.hero, 0.2f)) {
        insideSince_ = -1.0;
        cameFrom_ = view_.hero;
        return Approach(pad.area.centre, 1.f);
    }
    if (insideSince_ < 0.0 || pad.price != priceSeen_) {
        insideSince_ = view_.time;
        priceSeen_ = pad.price;
    }
    if (view_.time - insideSince_ < FreshEntryAfter) return engine::Vec2(0.f);
    if (view_.cubes == 0) {
        plan_.Avoid(goal_.id, view_.time + AvoidFor);
        nextPlan_ = view_.time;
        insideSince_ = -1.0;
        return engine::Vec2(0.f);
    }
    StepOff(Towards(pad.area.centre, cameFrom_));
    return Towards(view_.hero, stepOffTo_);
}

engine::Vec2 Bot::AtBridge(const BotView::Bridge& bridge) {
    if (!bridge.contact.Covers(view_.hero, 0.45f)) {
        insideSince_ = -1.0;
        return Approach(bridge.contact.centre, 0.f);
    }
    if (insideSince_ < 0.0) insideSince_ = view_.time;
    if (view_.time - insideSince_ > FreshEntryAfter) {
        // Back the way he came: away from the deck over the gap.
        StepOff(Towards(bridge.deck, bridge.contact.centre));
        return Towards(view_.hero, stepOffTo_);
    }
    return Towards(view_.hero, bridge.contact.centre);
}

// Stepping on a pad pays it: pads that are not the goal are walked round, by dropping the part of the
// wish that leads onto them (and turning aside when that is all of it).
engine::Vec2 Bot::KeepOffPads(engine::Vec2 wish) const {
    for (const BotView::Pad& pad : view_.pads) {
        if (goal_.kind == BotGoal::Kind::Pad && goal_.id == pad.id) continue;
        if (pad.area.DistanceTo(view_.hero) > KeepOffPad) continue;
        wish = BotSteering::Deflect(wish, Towards(pad.area.centre, view_.hero));
    }
    return wish;
}

void Bot::StepOff(engine::Vec2 away) {
    if (glm::length(away) < 0.5f) away = engine::Vec2(0.f, -1.f);
    stepOffTo_ = view_.hero + engine::Vec3(away.x, 0.f, away.y) * StepOffDistance;
    stepOffUntil_ = view_.time + StepOffFor;
    insideSince_ = -1.0;
}

void Bot::WatchProgress(engine::Vec2 wish) {
    const bool trying = glm::length(wish) > 0.3f && !danger_.evading() && view_.time >= stepOffUntil_;
    if (!trying || BotRoute::Flat(view_.hero, progressFrom_) > Headway) {
        progressFrom_ = view_.hero;
        progressSince_ = view_.time;
    }
    const bool stuck = view_.time - progressSince_ > StuckAfter;
    const bool tooLong = goal_.kind != BotGoal::Kind::None && view_.time - goalSince_ > GoalTimeout;
    if (!stuck && !tooLong) return;
    plan_.Avoid(goal_.id, view_.time + AvoidFor);
    nextPlan_ = view_.time;
    progressFrom_ = view_.hero;
    progressSince_ = view_.time;
    goalSince_ = view_.time;
}
