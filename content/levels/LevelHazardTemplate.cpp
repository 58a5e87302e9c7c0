/*
 * Builds the strip as a root object at the record's position and yaw, with the bed and bars as
 * children in its local space, so they turn with it. The Hazard component gets half the record's
 * width and length, so the area it is given matches the bed that is drawn.
 */
#include "content/levels/LevelHazardTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelParts.h"
#include "game/enemies/Hazard.h"

namespace {

constexpr engine::Color Bed{0.55f, 0.06f, 0.04f, 1.f};
constexpr engine::Color Glow{1.f, 0.55f, 0.1f, 1.f};
/// Distance between the glowing bars along the strip, and their depth. [Units: wu]
constexpr float BarEvery = 0.8f;
constexpr float BarDepth = 0.35f;

}  // namespace

void LevelHazardTemplate::Build(const LevelHazard& hazard, const LevelBuild& build) {
    auto& object = LevelParts::Child(build.parent, hazard.id, "Hazard", hazard.position, hazard.yaw);
    object.SetTag("hazard");
    auto& bed = LevelParts::Child(object.transform(), "Bed", "Bed", engine::Vec3(0.f, BedHeight / 2.f, 0.f));
    LevelParts::BoxShape(bed, engine::Vec3(hazard.width, BedHeight, hazard.length), Bed);
    // Counts the whole spacings that fit, but at least one. A length of 2 gives 2 bars, at -0.4
    // and 0.4; a length of 0.5 gives one bar in the middle.
    const int bars = std::max(1, static_cast<int>(std::floor(hazard.length / BarEvery)));
    const float first = -BarEvery * static_cast<float>(bars - 1) / 2.f;
    for (int i = 0; i < bars; ++i) {
        auto& bar = LevelParts::Child(object.transform(), "Glow", "Glow",
                                      engine::Vec3(0.f, BedHeight, first + BarEvery * static_cast<float>(i)));
        // Centred at the height of the bed's top, each bar stands half its height above it. The
        // depth is capped so that a bar never reaches past a very short strip.
        LevelParts::BoxShape(bar, engine::Vec3(hazard.width * 0.92f, BedHeight, std::min(BarDepth, hazard.length)),
                             Glow);
    }
    object.AddComponent<Hazard>().half = engine::Vec2(hazard.width / 2.f, hazard.length / 2.f);
}
