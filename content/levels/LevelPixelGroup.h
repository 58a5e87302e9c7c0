#pragma once
// A group of loose pixel pieces laid out on a grid (a `Pixels` group object with the pieces as its
// children): columns along +X, rows along +Z, centred on the group's position. A file gives `count` for
// one row along +Z or `grid` for a rectangle, not both; reading turns a count into the grid [1, count].
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelColor.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelGrid.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelPixelGroup {
    static constexpr std::string_view Kind = "pixelGroup";
    /// The most pieces one group may hold.
    static constexpr int MaxPieces = 10'000;

    /// Object name in the level; empty: none given.
    std::string id;
    engine::Vec3 position{0.f};
    LevelGrid grid{};
    float spacing = 1.f;
    engine::Color color = LevelColor::Rgb(0xffc93c);
    float timeToCollect = 2.f;
    /// The file's short form of `grid` [1, count]. Reading moves it into `grid`, so a level that was read
    /// never holds one; a level made in code sets `grid` instead.
    std::optional<int> count{};

    template <class V>
    void Fields(V& v) {
        v(LevelField("position")
              .Required()
              .Means("Centre of the grid; every piece must lie over ground or a bridge deck."),
          position);
        v(LevelField("count").OneOrMore().Means("Pieces in one row along +Z (`grid` [1, count])."), count);
        v(LevelField("grid").Means("Pieces along +X and along +Z; at most 10000 in a group."), grid);
        v(LevelField("spacing").Units().AboveZero().Means("Distance between neighbouring pieces."), spacing);
        v(LevelField("color").Means("Colour of the pieces."), color);
        v(LevelField("timeToCollect")
              .Seconds()
              .ZeroOrMore()
              .Means("No visible effect: the group's collection timer (`Pixels::timeToCollect`) is never started."),
          timeToCollect);
    }
    /// Count against grid, the size of the group, and every piece over ground or a bridge deck.
    void Check(LevelRecordReader& check);

    int Count() const { return grid.Count(); }
    /// Centres of the pieces, row by row from the lowest Z, each row from the lowest X.
    std::vector<engine::Vec3> PiecePositions() const;

    bool operator==(const LevelPixelGroup&) const = default;

private:
    /// Turns the count into the grid; false when the layout has a problem.
    bool LayOut(LevelRecordReader& check);
};
