/*
 * Submits a loose piece to the level's checks.
 */
#include "content/levels/LevelPixel.h"

#include "content/levels/LevelPixelTemplate.h"
#include "content/levels/LevelRecordReader.h"

void LevelPixel::Check(LevelRecordReader& check) {
    // Without a position read, the checks below would judge the default origin.
    if (!check.Read("position")) return;
    check.PlaceAt(position, LevelPixelTemplate::PixelSize / 2.f, "position", LevelChecks::Over::GroundOrDeck);
    check.Loot(position, 1);
    check.Item(position, "position");
    check.Shown(position, color, "color");
}
