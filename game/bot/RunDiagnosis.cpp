/*
 * Observe records the latest live look, and Why turns that record into one line once the run's
 * outcome is known. Why reads only the stored fields, so it works after the level's objects are
 * gone, provided Observe was called while they existed.
 */
#include "game/bot/RunDiagnosis.h"

#include <cmath>
#include <cstdio>

#include "game/bot/BotHazards.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotWords.h"

namespace {

/// The hero this near an obstacle when the level failed was caught by it: a spinner's bar reaches past
/// its painted circle by the hero's own width. [Units: wu]
constexpr float CaughtWithin = 0.4f;

}  // namespace

void RunDiagnosis::Observe(const Bot& bot) {
    const BotView& view = bot.view();
    // Looks after the end are skipped, so the record stays at the last moment of play.
    if (!view.present || view.over) return;
    // Distance is measured from a fixed anchor, not from the previous look: slow progress adds up
    // and restarts the clock, while pacing about within the radius counts as standing still.
    if (!seen_ || BotRoute::Flat(view.hero, stillAt_) > StillWithin) {
        stillAt_ = view.hero;
        stillSince_ = view.time;
    }
    seen_ = true;
    time_ = view.time;
    hero_ = view.hero;
    goal_ = bot.goal();
    const engine::ObjectId named = enemyNear_ ? enemy_ : engine::ObjectId{};
    enemyNear_ = false;
    float nearest = 0.f;
    for (const BotView::Enemy& enemy : view.enemies) {
        const float distance = BotRoute::Flat(view.hero, enemy.position);
        // During the loop the flag means that a candidate exists, so the initial `nearest` of 0 is
        // never compared. Afterwards it tells that the view held an enemy, however far away.
        if (enemyNear_ && distance >= nearest) continue;
        enemyNear_ = true;
        nearest = distance;
        enemy_ = enemy.id;
        enemyAt_ = enemy.position;
    }
    // Cleared at each look so that an obstacle the hero has left is not blamed later. If several
    // are close, the last in the list gives the name.
    hazardName_.clear();
    for (const BotView::Hazard& hazard : view.hazards)
        if (BotHazards::DistanceTo(hazard, view.hero) < CaughtWithin) hazardName_ = BotWords::NameOf(hazard.id);
    // Named now, once per enemy: a destroyed enemy's object is gone by the time the line is made.
    if (enemyNear_ && (enemy_ != named || enemyName_.empty())) enemyName_ = BotWords::NameOf(enemy_);
}

std::string RunDiagnosis::Why(RunWatch::Outcome outcome) const {
    if (outcome == RunWatch::Outcome::Completed) return {};
    if (!seen_) return "bot: the level never showed the hero";
    const std::string going = "going for " + BotWords::Describe(goal_);
    if (outcome == RunWatch::Outcome::Failed) {
        // The obstacle is tested first, so it takes the blame even when an enemy is around.
        if (!hazardName_.empty())
            return "bot: caught by the obstacle \"" + hazardName_ + "\" at " + BotWords::Where(hero_) + ", " + going;
        if (!enemyNear_) return "bot: the level failed at " + BotWords::Where(hero_) + ", " + going;
        return "bot: killed by enemy \"" + enemyName_ + "\" from " + BotWords::Where(enemyAt_) + " at " +
               BotWords::Where(hero_) + ", " + going;
    }
    // Spans observed looks only, up to the last live one.
    const double still = time_ - stillSince_;
    if (still >= StuckAfter) {
        char seconds[32];
        // The format alone would round 12.7 up to 13; taking the floor first reports the 12 full
        // seconds.
        std::snprintf(seconds, sizeof seconds, "%.0f", std::floor(still));
        const std::string stuck = "bot: stuck at " + BotWords::Where(hero_) + " for " + seconds + " s";
        if (goal_.kind == BotGoal::Kind::None)
            return stuck + " with nothing left that it can reach (no way on to the finish)";
        return stuck + ", " + going;
    }
    if (goal_.kind == BotGoal::Kind::None)
        return "bot: at " + BotWords::Where(hero_) + " with nothing left that it can reach when the time ran out";
    return "bot: at " + BotWords::Where(hero_) + " when the time ran out, " + going;
}
