#pragma once
// A bridge over a gap (`BridgeItem`). The element's own box is the contact object, tagged "van": the
// hero touches it to pay one cube. Until then `block` stands in the way, with a carving navigation
// obstacle that closes the gap to paths; once paid, `block` hides and the deck `van` shows.
#include <string>

#include "content/levels/LevelBox.h"

struct LevelBridge {
    /// Object name in the level; empty: none given.
    std::string id;
    /// The contact trigger where the hero pays.
    LevelBox contact{engine::Vec3(0.f), engine::Vec3(4.f, 1.f, 1.f), 0.f};
    /// The barrier shown while the bridge is not built.
    LevelBox block;
    /// The bridge deck, hidden until the bridge is built; walkable once shown.
    LevelBox van;
    /// True: the bridge starts built and takes no payment.
    bool IsActive = false;

    bool operator==(const LevelBridge&) const = default;
};
