#pragma once
// The surroundings every level gets, whatever its file holds: a lake the track stands in, reaching far
// past the ground on every side, so that the level reads as a place and a gap as water to bridge. Drawn
// only: no collider, not baked, not tagged, so nothing of the play sees it.
#include "content/levels/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class LevelScenery {
public:
    /// Height of the water's surface: a little below the top of ground 1 unit thick. [Units: wu]
    static constexpr float WaterLevel = -0.7f;
    /// How far the water reaches past the ground's footprint on every side. [Units: wu]
    static constexpr float Margin = 120.f;

    /// Adds the object "Scenery" with the water under `parent`, sized to the level's ground.
    static engine::GameObject& Build(engine::Transform& parent, const LevelDescription& level);
};
