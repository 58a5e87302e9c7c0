#pragma once
// A group of loose pixel pieces laid out on a grid (a `Pixels` group object with the pieces as its
// children): columns along +X, rows along +Z, centred on the group's position.
#include <string>
#include <vector>

#include "content/levels/LevelColor.h"
#include "engine/Math.h"

struct LevelPixelGroup {
    /// Object name in the level; empty: none given.
    std::string id;
    /// Centre of the grid. [Units: wu]
    engine::Vec3 position{0.f};
    /// Pieces along +X. [Limit: >= 1]
    int columns = 1;
    /// Pieces along +Z. [Limit: >= 1]
    int rows = 1;
    /// Distance between neighbouring pieces. [Units: wu] [Limit: > 0]
    float spacing = 1.f;
    engine::Color color = LevelColor::Rgb(0xffc93c);
    /// Delay of the group's collection timer (`Pixels::timeToCollect`). [Units: s] [Limit: >= 0]
    float timeToCollect = 2.f;

    int Count() const { return columns * rows; }
    /// Centres of the pieces, row by row from the lowest Z, each row from the lowest X.
    std::vector<engine::Vec3> PiecePositions() const;

    bool operator==(const LevelPixelGroup&) const = default;
};
