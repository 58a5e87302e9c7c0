/*
 * Checks a spinner's post against the ground, unless its position failed to read.
 */
#include "content/levels/LevelSpinner.h"

#include "content/levels/LevelRecordReader.h"

void LevelSpinner::Check(LevelRecordReader& check) {
    if (check.Read("position")) check.PlaceAt(position, 0.f, "position");
}
