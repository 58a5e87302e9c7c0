#pragma once
// What the bot is going for: a loose pixel, a weapon pad to pay, a bridge to build, the finish, or an
// enemy (to ram it with the tank, or to fight it for its pixels); none when there is nothing to do.
#include "engine/Math.h"
#include "engine/Object.h"

struct BotGoal {
    enum class Kind { None, Pixel, Pad, Bridge, Finish, Enemy };

    Kind kind = Kind::None;
    /// The object aimed at, so the bot knows it again in the next look.
    engine::ObjectId id;
    /// Where to go. [Units: wu]
    engine::Vec3 position{0.f};

    bool Same(const BotGoal& other) const { return kind == other.kind && id == other.id; }
};
