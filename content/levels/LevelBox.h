#pragma once
// An upright box in a level: a piece of ground or wall, the finish volume, a bridge's contact, barrier
// or deck. Positions are world positions (never relative to another element). Given as an object of
// its own (a bridge's "block" and "van"), it has the fields below; ground, walls, the finish and a
// bridge's contact give the same three fields in their own object.
#include <array>
#include <string_view>

#include "content/levels/LevelField.h"
#include "engine/Math.h"

struct LevelBox {
    static constexpr std::string_view TypeName = "box";

    /// [Units: wu]
    engine::Vec3 position{0.f};
    /// Along the box's own axes. [Units: wu] [Limit: each > 0]
    engine::Vec3 size{1.f};
    /// [Units: degrees] Positive turns +Z towards +X.
    float yaw = 0.f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Centre of the box."), position);
        v(LevelField("size").Required().AboveZero().Means("Full extent."), size);
        v(LevelField("yaw").Degrees().Means("Turn of the box."), yaw);
    }

    /// Whether `point` lies over or under the box's footprint (its extent in X and Z, any height).
    bool Covers(engine::Vec3 point) const;
    /// Whether `point` lies inside the box (faces included).
    bool Contains(engine::Vec3 point) const;
    /// Height of the box's top face. [Units: wu]
    float Top() const { return position.y + size.y / 2.f; }
    /// Distance on the ground (X and Z) from `point` to the box's footprint; 0 over it. [Units: wu]
    float DistanceTo(engine::Vec3 point) const;
    /// The footprint's corners (world X and Z), in order around it.
    std::array<engine::Vec2, 4> Corners() const;
    /// How far from `point` (on the ground, over the footprint) along the unit ground direction
    /// `direction` the footprint ends. [Units: wu]
    float ExitDistance(engine::Vec2 point, engine::Vec2 direction) const;

    bool operator==(const LevelBox&) const = default;

private:
    /// `point` in the box's own frame, its centre at the origin.
    engine::Vec3 Local(engine::Vec3 point) const;
};
