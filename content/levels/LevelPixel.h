#pragma once
// One loose pixel piece lying in the level (tagged "pixel"); the hero collects it by touching it.
#include <string>
#include <string_view>

#include "content/levels/LevelColor.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelPixel {
    static constexpr std::string_view Kind = "pixel";

    /// Object name in the level; empty: none given.
    std::string id;
    engine::Vec3 position{0.f};
    engine::Color color = LevelColor::Rgb(0xffc93c);

    template <class V>
    void Fields(V& v) {
        v(LevelField("position")
              .Required()
              .Means("Centre of the piece; must lie over ground or a bridge deck. `y = 0.25` rests a piece on ground "
                     "at height 0."),
          position);
        v(LevelField("color").Means("Colour of the piece."), color);
    }
    /// The piece must lie over ground or a bridge deck.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelPixel&) const = default;
};
