/*
 * Finds the bounds of the hero's start and of every ground piece, then lays one thin water box
 * under them, widened by the margin on each side.
 */
#include "content/levels/LevelScenery.h"

#include <algorithm>

#include "content/levels/LevelGround.h"
#include "content/levels/LevelParts.h"

namespace {

constexpr engine::Color WaterColor{0.24f, 0.55f, 0.72f, 1.f};
/// Thickness of the water's box. [Units: wu]
constexpr float WaterDepth = 0.2f;

}  // namespace

engine::GameObject& LevelScenery::Build(engine::Transform& parent, const LevelDescription& level) {
    // Starting from the hero keeps the bounds valid for a level with no ground.
    engine::Vec3 low(level.hero.position), high(level.hero.position);
    for (const LevelGround& ground : level.elements.Of<LevelGround>()) {
        // Half the longer side times 1.5 exceeds half the footprint's diagonal, so the ground
        // stays covered at any yaw: a 4 by 10 ground reaches 7.5, its half diagonal is about 5.4.
        const float reach = 0.5f * std::max(ground.box.size.x, ground.box.size.z) * 1.5f;
        low = glm::min(low, ground.box.position - engine::Vec3(reach));
        high = glm::max(high, ground.box.position + engine::Vec3(reach));
    }
    auto& scenery = LevelParts::Child(parent, "Scenery", "Scenery", engine::Vec3(0.f));
    const engine::Vec3 centre = 0.5f * (low + high);
    const engine::Vec3 size(high.x - low.x + 2.f * Margin, WaterDepth, high.z - low.z + 2.f * Margin);
    // Half the depth is taken off so that the top face, not the centre, lies at WaterLevel.
    auto& water = LevelParts::Child(scenery.transform(), "Water", "Water",
                                    engine::Vec3(centre.x, WaterLevel - 0.5f * WaterDepth, centre.z));
    LevelParts::BoxShape(water, size, WaterColor);
    return scenery;
}
