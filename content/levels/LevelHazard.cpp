/*
 * Checks where a hazard strip is placed and gives its footprint as a box.
 */
#include "content/levels/LevelHazard.h"

#include "content/levels/LevelRecordReader.h"

void LevelHazard::Check(LevelRecordReader& check) {
    // Without a position from the file, the check would judge the default origin.
    if (check.Read("position")) check.PlaceAt(position, 0.f, "position");
}

LevelBox LevelHazard::Box() const { return LevelBox{position, engine::Vec3(width, 0.1f, length), yaw}; }
