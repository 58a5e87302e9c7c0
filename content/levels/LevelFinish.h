#pragma once
// The finish volume, a box tagged "Finish": the hero touching it completes the level.
#include <string_view>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelFinish {
    static constexpr std::string_view TypeName = "object";

    /// [Units: wu]
    engine::Vec3 position{0.f};
    /// [Units: wu]
    engine::Vec3 size{4.f, 2.f, 1.f};
    /// [Units: degrees]
    float yaw = 0.f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Centre of the box; must lie over ground."), position);
        v(LevelField("size").AboveZero().Means("Full extent of the box."), size);
        v(LevelField("yaw").Degrees().Means("Turn of the box."), yaw);
    }
    /// It must lie over ground.
    void Check(LevelRecordReader& check);

    LevelBox Box() const { return {position, size, yaw}; }

    bool operator==(const LevelFinish&) const = default;
};
