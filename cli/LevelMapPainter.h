#pragma once
// Draws a level seen from straight above, fitted to the level: ground, bridge decks and barriers,
// walls, the navigation mesh over them, the strips before the gaps with their price, hazard strips and
// the circles spinners sweep, pads with their weapon and price, loose pixels, enemies (each kind in its
// colour) with the circle within which they wake
// (distanceToActive) and their reach (enemyAttackDistance), the hero's start and the finish, the ids
// as labels, and a route when one is given. +X is right and +Z up, as on the game's screen.
#include <string>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelDescription.h"
#include "engine/Math.h"
#include "engine/PngCanvas.h"

class LevelMapPainter {
public:
    /// Longest side of the picture's level area. [Units: px]
    static constexpr float LongestSide = 1400.f;
    /// Most pixels a world unit gets, for small levels. [Units: px]
    static constexpr float MostScale = 40.f;

    /// `navMesh`: triangles, three corners each; `route`: the hero's path, in order; `title`: the top line.
    LevelMapPainter(const LevelDescription& level, std::vector<engine::Vec3> navMesh, std::vector<engine::Vec3> route,
                    std::string title);
    /// Draws the picture; false when the font cannot be read (the picture is then drawn without text).
    bool Paint();
    const engine::PngImage& image() const { return canvas_->image(); }

private:
    engine::Vec2 Screen(engine::Vec3 world) const;
    std::vector<engine::Vec2> Footprint(const LevelBox& box) const;
    void Box(const LevelBox& box, engine::Color fill);
    void Label(engine::Vec3 world, const std::string& text, float size, engine::Color color, float dy = 0.f);
    void Bounds();
    void Ground();
    void Bridges();
    void Mesh();
    void Walls();
    void Obstacles();
    void Items();
    void Enemies();
    void StartAndFinish();
    void Route();
    void Legend();

    const LevelDescription& level_;
    std::vector<engine::Vec3> mesh_;
    std::vector<engine::Vec3> route_;
    std::string title_;
    /// The level's extent on the ground: min x, min z, max x, max z. [Units: wu]
    float minX_ = 0.f, minZ_ = 0.f, maxX_ = 1.f, maxZ_ = 1.f;
    float scale_ = 10.f;
    /// Room above the level for the title, and around it. [Units: px]
    float top_ = 0.f, margin_ = 0.f;
    std::unique_ptr<engine::PngCanvas> canvas_;
};
