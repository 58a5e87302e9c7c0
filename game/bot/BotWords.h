#pragma once
// The bot's goals and the objects of a level in the words a level designer reads in diagnosis lines
// and traces: `the pad "rocketPad" at (7, 6)`. Objects are named by the level's ids (the name of the
// element's object; a pad's contact goes by its pad's name).
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/bot/BotGoal.h"

class BotWords {
public:
    /// "pixel", "pad", "bridge", "finish", "enemy" or "none".
    static const char* KindName(BotGoal::Kind kind);
    /// The element's name of the object `id` in the level ("grunt", "Pixel"); empty when it is gone.
    static std::string NameOf(engine::ObjectId id);
    /// "(x, z)" with one decimal.
    static std::string Where(engine::Vec3 point);
    /// `the pad "rocketPad" at (7, 6)`, `the finish at (0, 39)`, `nothing`.
    static std::string Describe(const BotGoal& goal);
};
