#pragma once
// A box of walkable ground: the hero and the enemies stand on its top face, and the navigation mesh is
// baked from it.
#include <string>
#include <string_view>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelColor.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelGround {
    static constexpr std::string_view Kind = "ground";

    /// Object name in the level; empty: none given.
    std::string id;
    LevelBox box{};
    engine::Color color = LevelColor::Rgb(0x7fb069);

    template <class V>
    void Fields(V& v) {
        box.Fields(v);
        v(LevelField("color").Means("Colour of the box."), color);
    }
    /// Its box is ground for the placements of the whole level.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelGround&) const = default;
};
