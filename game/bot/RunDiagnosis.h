#pragma once
// Why a run of the bot ended without reaching the finish, in one line for the level designer: the
// enemy that reached the hero ("killed by enemy ..."), the obstacle he stepped into ("caught by the
// hazard ..."), a hero who stood in one place ("stuck at
// (x, z) for N s"), or where he was and what he was going for when the time ran out. Call Observe()
// after every Tick of the bot; it reads the bot's view and goal and changes nothing.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/bot/Bot.h"
#include "game/bot/BotGoal.h"
#include "game/bot/RunWatch.h"

class RunDiagnosis {
public:
    /// A hero who stays within this of one point is standing still. [Units: wu]
    static constexpr float StillWithin = 1.f;
    /// Standing still this long at the end of a run is being stuck. [Units: s]
    static constexpr double StuckAfter = 5.0;

    void Observe(const Bot& bot);
    /// The line for a run that ended as `outcome` (None: it was stopped at the limit), beginning
    /// "bot: "; empty for a completed run.
    std::string Why(RunWatch::Outcome outcome) const;

private:
    bool seen_ = false;
    double time_ = 0.0;
    engine::Vec3 hero_{0.f};
    BotGoal goal_;
    /// Where and since when the hero has stood within StillWithin.
    engine::Vec3 stillAt_{0.f};
    double stillSince_ = 0.0;
    /// The enemy nearest the hero at the last look while the level ran.
    bool enemyNear_ = false;
    engine::ObjectId enemy_;
    engine::Vec3 enemyAt_{0.f};
    std::string enemyName_;
    /// The obstacle the hero stood in or at the edge of at the last look, named; empty when none.
    std::string hazardName_;
};
