#pragma once
// How the bot keeps off the level's obstacles, as a player does who has seen them: burning ground and
// the circle a spinner's bar sweeps are places never to set foot in. It bends a planned route round them
// (through points just outside their corners, each leg clear of every obstacle and walkable on the mesh),
// takes from a wish the part that would carry the hero into one he is close to, and tells how much room a
// point keeps from them.
#include <vector>

#include "engine/Math.h"
#include "game/bot/BotView.h"

class BotHazards {
public:
    /// Room the route keeps from an obstacle's edge: the hero's own half width and some. [Units: wu]
    static constexpr float Keep = 0.75f;
    /// Within this of an obstacle a wish towards it is turned aside. [Units: wu]
    static constexpr float Near = 1.f;

    /// Distance on the ground from `point` to the obstacle; 0 inside. [Units: wu]
    static float DistanceTo(const BotView::Hazard& hazard, engine::Vec3 point);
    /// Distance from `point` to the nearest obstacle in `view`; very large when there is none. [Units: wu]
    static float Clearance(const BotView& view, engine::Vec3 point);
    /// Whether the straight leg from `a` to `b` keeps at least `room` from every obstacle.
    static bool Clear(const BotView& view, engine::Vec3 a, engine::Vec3 b, float room);
    /// Bends `corners` round the obstacles of `view` where a leg runs through or near one.
    static void Detour(const BotView& view, std::vector<engine::Vec3>& corners);
    /// `wish` without the part that leads into an obstacle the hero is near.
    static engine::Vec2 KeepOff(const BotView& view, engine::Vec2 wish);

private:
    /// The shortest way from `a` to `b` through points round the obstacles, `b` last; empty when none.
    static std::vector<engine::Vec3> Around(const BotView& view, engine::Vec3 a, engine::Vec3 b);
    /// The shortest way from the first to the last of `route` along the mesh through one point off an
    /// obstacle that the route runs into, each walk clear of every obstacle; empty when none.
    static std::vector<engine::Vec3> ViaMesh(const BotView& view, const std::vector<engine::Vec3>& route);
    /// Whether `route` comes nearer than Keep to `hazard`.
    static bool InTheWay(const BotView::Hazard& hazard, const std::vector<engine::Vec3>& route);
    /// Whether every leg of `corners` keeps Keep from every obstacle.
    static bool Along(const BotView& view, const std::vector<engine::Vec3>& corners);
    /// The unit direction on the ground from the obstacle to `point`.
    static engine::Vec2 Outward(const BotView::Hazard& hazard, engine::Vec3 point);
};
