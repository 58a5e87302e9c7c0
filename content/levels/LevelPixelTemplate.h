#pragma once
// Builds a loose pixel piece: a small drawn trigger box tagged "pixel", named by its id or "Pixel".
// Pixel groups lay their pieces out the same way.
#include <string>

#include "content/levels/LevelBuild.h"
#include "content/levels/LevelPixel.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class LevelPixelTemplate {
public:
    /// Edge of a loose pixel piece; a piece at y = 0.25 rests on ground at height 0. [Units: wu]
    static constexpr float PixelSize = 0.5f;

    static void Build(const LevelPixel& pixel, const LevelBuild& build);
    /// One piece under `parent` at the local `position`.
    static void Piece(engine::Transform& parent, const std::string& id, engine::Vec3 position, engine::Color color);
};
