#pragma once
// A bridge over a gap (`BridgeItem`). The element's own box is the contact object, tagged "van": the
// hero touches it to pay one cube. Until then `block` stands in the way, with a carving navigation
// obstacle that closes the gap to paths; once paid, `block` hides and the deck `van` shows.
#include <string>
#include <string_view>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelField.h"

class LevelRecordReader;

struct LevelBridge {
    static constexpr std::string_view Kind = "bridge";

    /// Object name in the level; empty: none given.
    std::string id;
    /// The contact trigger where the hero pays.
    LevelBox contact{engine::Vec3(0.f), engine::Vec3(4.f, 1.f, 1.f), 0.f};
    /// The barrier shown while the bridge is not built.
    LevelBox block{};
    /// The bridge deck, hidden until the bridge is built; walkable once shown.
    LevelBox van{};
    bool IsActive = false;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position")
              .Required()
              .Means("Centre of the contact box; put it on the ground just before the barrier."),
          contact.position);
        v(LevelField("size").AboveZero().Means("Full extent of the contact box."), contact.size);
        v(LevelField("yaw").Degrees().Means("Turn of the contact box."), contact.yaw);
        v(LevelField("block").Required().Means(
              "The barrier shown while the bridge is not built: `position`, `size`, `yaw`."),
          block);
        v(LevelField("van").Required().Means(
              "The deck, hidden until the bridge is built: `position`, `size`, `yaw`. Pixels may lie over it."),
          van);
        v(LevelField("IsActive").Means("`true`: the bridge starts built and takes no payment."), IsActive);
    }
    /// Its deck is where loose pixels may lie besides the ground.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelBridge&) const = default;
};
