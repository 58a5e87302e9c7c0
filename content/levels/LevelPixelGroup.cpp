/*
 * Turns a group's short form into a grid, then puts each piece through the same checks as a single
 * loose pixel. Check calls LayOut first, because PiecePositions reads the grid and knows nothing
 * of a count.
 */
#include "content/levels/LevelPixelGroup.h"

#include "content/levels/LevelPixelTemplate.h"
#include "content/levels/LevelRecordReader.h"
#include "content/levels/LevelText.h"

std::vector<engine::Vec3> LevelPixelGroup::PiecePositions() const {
    std::vector<engine::Vec3> pieces;
    if (grid.columns <= 0 || grid.rows <= 0) return pieces;
    pieces.reserve(static_cast<std::size_t>(Count()));
    // Starting half the span below zero centres the grid: 4 columns at spacing 1 run from -1.5 to
    // 1.5.
    const float firstX = -0.5f * static_cast<float>(grid.columns - 1) * spacing;
    const float firstZ = -0.5f * static_cast<float>(grid.rows - 1) * spacing;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            pieces.push_back(position + engine::Vec3{firstX + static_cast<float>(column) * spacing, 0.f,
                                                     firstZ + static_cast<float>(row) * spacing});
    return pieces;
}

bool LevelPixelGroup::LayOut(LevelRecordReader& check) {
    // Kept to name the field the file used, since the count itself is already cleared when the
    // size is tested.
    const bool counted = check.Given("count");
    if (counted && check.Given("grid")) {
        check.Problem("count", "give either count (one row along +Z) or grid [columns, rows], not both");
        count.reset();
        return false;
    }
    if (!check.Fine({"count", "grid"})) return false;
    if (count) grid = {1, *count};
    count.reset();
    if (Count() <= MaxPieces) return true;
    check.Problem(counted ? "count" : "grid", "too many pieces: " + std::to_string(Count()) + ", at most " +
                                                  std::to_string(MaxPieces) + " in one group");
    // Back to the default grid, so that the oversized one is not kept.
    grid = {};
    return false;
}

void LevelPixelGroup::Check(LevelRecordReader& check) {
    const bool laidOut = LayOut(check);
    // Piece places derive from all of these, so one bad value would repeat its problem for each
    // piece.
    if (!laidOut || !check.Fine({"position", "spacing"})) return;
    for (engine::Vec3 piece : PiecePositions()) {
        check.PlaceAt(piece, LevelPixelTemplate::PixelSize / 2.f, "position", LevelChecks::Over::GroundOrDeck,
                      "the piece at " + LevelText::Vector(piece));
        check.Loot(piece, 1);
        check.Item(piece, "position");
        check.Shown(piece, color, "color");
    }
}
