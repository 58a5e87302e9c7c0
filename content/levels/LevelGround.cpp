/*
 * Passes a ground's box, with the result of Fine for its three fields, and its colour to the
 * reader's checks.
 */
#include "content/levels/LevelGround.h"

#include "content/levels/LevelRecordReader.h"

void LevelGround::Check(LevelRecordReader& check) {
    check.Ground(box, check.Fine({"position", "size", "yaw"}));
    check.Paint(color);
}
