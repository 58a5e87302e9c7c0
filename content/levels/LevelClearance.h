#pragma once
// Warnings about the room the hero has around walls. The navigation mesh keeps him his clearance
// (NavMeshBuildSettings::agentRadius, half a unit) from every wall and edge, so an opening at a wall's
// end narrower than twice that is closed to him although it looks open; and the guide advises keeping
// loose pixels and pads a unit from walls, where he reaches them without scraping along.
#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelProblem.h"
#include "engine/Math.h"

class LevelClearance {
public:
    /// The hero keeps this far from walls and edges (the navigation bake's agent radius). [Units: wu]
    static float HeroClearance();
    /// Items nearer a wall than this are warned about, as the guide advises. [Units: wu]
    static constexpr float ItemDistance = 1.f;
    /// Gaps narrower than this count as closed on purpose (walls that meet). [Units: wu]
    static constexpr float Touching = 0.05f;

    void Ground(const LevelBox& box) { grounds_.push_back(box); }
    /// A wall of the element at `element` (its path).
    void Wall(const LevelBox& box, std::string element) { walls_.push_back({box, std::move(element)}); }
    /// An item the hero must touch; `field` names it in the warning.
    void Item(engine::Vec3 point, std::string field) { items_.push_back({point, std::move(field)}); }

    /// One warning per wall end whose gap is too narrow and per item field too near a wall; `label`
    /// names an element by its path.
    void Report(const std::function<std::string(const std::string&)>& label, std::vector<LevelProblem>& warnings) const;

private:
    struct WallBox {
        LevelBox box;
        std::string element;
    };
    struct ItemPoint {
        engine::Vec3 point;
        std::string field;
    };

    /// The free gap beyond the end of `wall` that lies towards `outward` (a unit ground direction along
    /// its length), and what closes it (a wall's path; empty: the edge of the ground).
    float GapAtEnd(const WallBox& wall, engine::Vec2 end0, engine::Vec2 end1, engine::Vec2 outward,
                   std::string& closedBy) const;

    std::vector<LevelBox> grounds_;
    std::vector<WallBox> walls_;
    std::vector<ItemPoint> items_;
};
