/*
 * Tests the finish's centre against the level's ground, but only when AllFine() holds.
 */
#include "content/levels/LevelFinish.h"

#include "content/levels/LevelRecordReader.h"

void LevelFinish::Check(LevelRecordReader& check) {
    if (check.AllFine()) check.Place(position, "position");
}
