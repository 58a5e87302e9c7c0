#pragma once
// Builds a bridge: an object named by its id or "Bridge" holding the contact ("contact", tagged "van",
// with the `BridgeItem`), the barrier ("block", with a carving navigation obstacle) and the deck ("van"),
// and a LevelMarker with its IsActive. The level's first bridge becomes the controller's `bridge`.
//
// How it looks: the barrier is not a box but what stands in the gap while it is open: a striped fence
// across each end ("fence"), a faint outline of the deck to come ("ghost") and the price over the gap
// ("price", a LevelPriceTag showing one cube). The deck is dark timber under planks ("plank", across the
// way, near side first in the BridgeItem's list) that are laid when the bridge is built.
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBuild.h"

class LevelBridgeTemplate {
public:
    /// About how deep a plank is, along the way across. [Units: wu]
    static constexpr float PlankDepth = 0.5f;
    /// Height of the price over the ground the barrier stands on. [Units: wu]
    static constexpr float PriceHeight = 1.4f;

    static void Build(const LevelBridge& bridge, const LevelBuild& build);
};
