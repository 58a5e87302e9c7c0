#pragma once
// A solid box that blocks the hero and the enemies; not walkable.
#include <string>
#include <string_view>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelColor.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelWall {
    static constexpr std::string_view Kind = "wall";

    /// Object name in the level; empty: none given.
    std::string id;
    LevelBox box{};
    engine::Color color = LevelColor::Rgb(0x8d99ae);
    bool visible = true;
    bool passable = false;

    template <class V>
    void Fields(V& v) {
        box.Fields(v);
        v(LevelField("color").Means("Colour of the box."), color);
        v(LevelField("visible").Means("`false`: not drawn, and tagged \"invisible\", so projectiles fly through it (a "
                                      "level edge)."),
          visible);
        v(LevelField("passable")
              .Means("`true`: tagged \"passable\", so projectiles fly through it (a low fence); the "
                     "hero and enemies still do not."),
          passable);
    }

    /// Tells the level-wide checks where the wall stands.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelWall&) const = default;
};
