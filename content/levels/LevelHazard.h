#pragma once
// A hazard strip: a glowing patch of burning ground, flat on the ground it lies on. The hero standing in
// it ends the level, whatever he drives; enemies walk over it unharmed. It neither blocks the way nor
// shows on the navigation mesh: the player sees it and keeps off. Like the rocket's blast, it is a
// volume that acts on what enters it.
#include <string>
#include <string_view>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelHazard {
    static constexpr std::string_view Kind = "hazard";

    /// Object name in the level; empty: none given.
    std::string id;
    /// Centre of the strip on the ground's top. [Units: wu]
    engine::Vec3 position{0.f};
    /// Extent across (local X) and along (local Z). [Units: wu]
    float width = 4.f;
    float length = 1.f;
    float yaw = 0.f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Centre of the strip; must be on the top of ground."), position);
        v(LevelField("width").Units().From(0.5f, 20.f).Means("Extent across, along the strip's own X."), width);
        v(LevelField("length").Units().From(0.5f, 20.f).Means("Extent along, the strip's own Z."), length);
        v(LevelField("yaw").Degrees().Means("Turn of the strip."), yaw);
    }
    /// It must lie on the top of ground.
    void Check(LevelRecordReader& check);
    /// Its footprint as a thin box on the ground.
    LevelBox Box() const;

    bool operator==(const LevelHazard&) const = default;
};
