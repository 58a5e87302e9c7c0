#pragma once
// What one element occupies and how a plan of the level draws it, for the tools that know nothing of
// its kind (the level map): its box on the ground, its colour, whether it is solid, and its name.
// A kind gives shapes when its template has `static LevelShape Shape(const Record&)`.
#include <string>

#include "content/levels/LevelBox.h"
#include "engine/Math.h"

struct LevelShape {
    LevelBox box{};
    engine::Color color{1.f};
    /// Blocks the hero and the enemies; otherwise only drawn.
    bool solid = false;
    /// The element's id; empty: none given.
    std::string id;
    /// What it is when it has no id ("tree").
    std::string what;
};
