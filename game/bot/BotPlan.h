#pragma once
// The bot's head: picks what to go for from one look at the level, the way a player would. In order:
// with the tank, ram the nearest enemy; pay a pad that makes the hero stronger once he carries its
// price (keeping a cube for the next gap while the finish is cut off); pick up the nearest loose pixel;
// build the bridge that opens the most pixels (or the way on); run to the finish; pay part of a pad;
// fight an enemy for its pixels. Targets near an enemy the hero cannot beat are left alone, and so are
// targets it gave up on for a while. Which points the hero can walk to is asked of the navigation mesh
// and remembered until a bridge changes the ground.
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/bot/BotGoal.h"
#include "game/bot/BotView.h"

class BotPlan {
public:
    /// A remembered answer about reaching a point is asked again after this long. [Units: s]
    static constexpr double ReachableFor = 3.0;

    /// The goal for now.
    BotGoal Choose(const BotView& view);
    /// Leaves the object `id` alone until game time `until`. [Units: s]
    void Avoid(engine::ObjectId id, double until);
    /// Whether the hero can walk from where he stands to `point` (remembered per object).
    bool Reachable(engine::ObjectId id, engine::Vec3 point, const BotView& view);

private:
    struct Known {
        engine::ObjectId id;
        bool reachable = false;
        double checkedAt = 0.0;
    };
    struct Avoided {
        engine::ObjectId id;
        double until = 0.0;
    };

    bool Avoiding(engine::ObjectId id, double now) const;
    BotGoal Ram(const BotView& view);
    /// A pad worth paying; `budget` cubes may go on it, or any cubes at all when `partly`.
    BotGoal Pad(const BotView& view, int budget, bool partly);
    BotGoal Pixel(const BotView& view);
    BotGoal Bridge(const BotView& view, bool finishReachable);
    BotGoal Hunt(const BotView& view);
    /// Pixels the hero cannot reach now lying near the deck of `bridge`.
    int PixelsBeyond(const BotView::Bridge& bridge, const BotView& view);
    /// Length of the walk to `point`, or a huge number when it cannot be walked. [Units: wu]
    float WalkLength(engine::Vec3 point, const BotView& view);

    std::vector<Known> known_;
    std::vector<Avoided> avoided_;
    /// Bridges standing when `known_` was filled: a new bridge opens new ground.
    int knownForBridges_ = -1;
    std::vector<engine::Vec3> corners_;
    std::vector<std::pair<float, std::size_t>> order_;
};
