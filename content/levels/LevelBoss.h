#pragma once
// A boss standing in the level: an enemy with the same fields and defaults, in the level's group of
// bosses, drawn in the boss colour and marked with `Boss`. A boss is made dangerous by its fields
// (more health, a bigger scale, a longer reach).
#include <string_view>

#include "content/levels/LevelEnemy.h"

struct LevelBoss : LevelEnemy {
    static constexpr std::string_view Kind = "boss";

    bool operator==(const LevelBoss&) const = default;
};
