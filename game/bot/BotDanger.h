#pragma once
// Keeps the hero out of enemies' reach while his weapons do the work, as a player does: he backs away
// from an enemy that comes too close (the weapons aim and fire by themselves, also while he runs
// backwards), waits for one that is coming at him while it is already within range, and runs from an
// enemy his weapon cannot beat. Where he backs away to is the direction, of sixteen around him, that
// gains the most distance from the threats without running into the edge of the walkable ground.
#include "engine/Math.h"
#include "game/bot/BotView.h"

class BotDanger {
public:
    /// Beyond this an enemy is no threat now. [Units: wu]
    static constexpr float ThreatDistance = 12.f;
    /// An enemy the hero cannot beat makes him run while it is nearer than this. [Units: wu]
    static constexpr float RunFromUnbeatable = 9.f;
    /// Room kept between an enemy's reach and the hero. [Units: wu]
    static constexpr float Margin = 0.6f;

    /// The wish after keeping clear of the enemies in `view`; `ramming` (the tank) keeps the wish.
    engine::Vec2 Adjust(const BotView& view, engine::Vec2 wish, bool ramming);
    /// The last Adjust made the hero back away or run.
    bool evading() const { return evading_; }

private:
    /// The best of sixteen directions to back away in, and how strongly.
    engine::Vec2 Escape(const BotView& view, engine::Vec2 wish) const;

    bool evading_ = false;
};
