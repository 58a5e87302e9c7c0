#pragma once
// A route over the navigation mesh from the hero to a target, as a list of corners, and the direction
// to walk along it from wherever the hero stands now. Planned again by its owner from time to time;
// between plans it only advances past corners the hero has reached. A corner counts as reached only
// once the way on to the next one is clear over the mesh from where the hero stands: around the end of
// a thin wall the route turns almost back on itself, and cutting that corner walks him into the edge
// of the mesh, where he slides to a halt.
#include <functional>
#include <vector>

#include "engine/Math.h"

class BotRoute {
public:
    /// A corner this close (on the ground) counts as reached. [Units: wu]
    static constexpr float CornerReached = 0.3f;
    /// A corner this close counts as reached whatever lies beyond it. [Units: wu]
    static constexpr float CornerTouched = 0.05f;

    /// Plans from `from` to `to`. True when the route reaches `to`; otherwise it ends as near as the
    /// mesh allows, or is empty when either end is off the mesh.
    bool Plan(engine::Vec3 from, engine::Vec3 to);
    void Clear();
    /// Lets `change` reshape the planned corners (the first stays where the hero stands).
    void Bend(const std::function<void(std::vector<engine::Vec3>&)>& change);
    /// Unit direction on the ground (world X, world Z) towards the next corner not yet reached; zero
    /// at the end of the route or without one.
    engine::Vec2 Direction(engine::Vec3 hero);
    /// Length of the route still ahead, from `hero`. [Units: wu]
    float Remaining(engine::Vec3 hero) const;
    bool empty() const { return corners_.empty(); }
    /// The last corner: where the route ends.
    engine::Vec3 end() const { return corners_.empty() ? engine::Vec3(0.f) : corners_.back(); }
    const std::vector<engine::Vec3>& corners() const { return corners_; }

    /// Distance on the ground between two points. [Units: wu]
    static float Flat(engine::Vec3 a, engine::Vec3 b);
    /// Length along a list of corners, on the ground. [Units: wu]
    static float Length(const std::vector<engine::Vec3>& corners);

private:
    /// Whether the hero at `hero` is done with the next corner: near it, and with the leg after it clear.
    bool Passed(engine::Vec3 hero) const;

    std::vector<engine::Vec3> corners_;
    /// Index of the next corner to walk to.
    std::size_t next_ = 0;
};
