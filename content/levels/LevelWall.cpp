/*
 * Passes the box on only when its position, size and yaw are fine.
 */
#include "content/levels/LevelWall.h"

#include "content/levels/LevelRecordReader.h"

void LevelWall::Check(LevelRecordReader& check) {
    if (check.Fine({"position", "size", "yaw"})) check.Wall(box);
}
