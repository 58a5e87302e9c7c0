#pragma once
// Walks the level's ground on foot, on a fine grid, with walls and solid props in the way: what the
// ground-and-bridge walk (LevelBudget) cannot see, since it joins whole areas. Every bridge counts as
// built (paying for them is the budget's walk). When no way leads from the hero's start to the finish,
// it names what closes it: the one wall or prop whose removal opens the way, else every one met on it.
// The hero keeps his clearance (LevelClearance) from walls, props and the edges of the floor.
#include <string>
#include <vector>

#include "content/levels/LevelBox.h"
#include "engine/Math.h"

class LevelPassage {
public:
    /// Grid cells are this wide, unless the level is so large that a coarser grid keeps the walk quick.
    /// [Units: wu]
    static constexpr float Cell = 0.25f;

    /// Ground or a bridge deck the hero walks on.
    void Floor(const LevelBox& box) { floors_.push_back(box); }
    /// A solid box in the way, of the element labelled `label` (`elements[3] (id "rock")`).
    void Solid(const LevelBox& box, std::string label) { solids_.push_back({box, std::move(label)}); }

    /// Empty when a way leads from `from` to `to`; else the labels of what closes it (at least one).
    std::vector<std::string> Blockers(engine::Vec3 from, engine::Vec3 to) const;

private:
    struct Blocker {
        LevelBox box;
        std::string label;
    };
    /// The floor in cells, with the solids that block each.
    struct Grid;
    Grid MakeGrid() const;

    std::vector<LevelBox> floors_;
    std::vector<Blocker> solids_;
};
