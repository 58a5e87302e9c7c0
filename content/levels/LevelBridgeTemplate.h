#pragma once
// Builds a bridge: an object named by its id or "Bridge" holding the contact ("contact", tagged "van",
// with the `BridgeItem`), the barrier ("block", with a carving navigation obstacle) and the deck ("van"),
// and a LevelMarker with its IsActive. The level's first bridge becomes the controller's `bridge`.
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBuild.h"

class LevelBridgeTemplate {
public:
    static void Build(const LevelBridge& bridge, const LevelBuild& build);
};
