#include "content/levels/LevelProp.h"

#include "content/levels/LevelRecordReader.h"

// A solid prop is not given to the level-wide checks as a wall: props stand against walls and in
// corners, and the narrow gaps they leave there are meant to be closed, not passages to warn about.
void LevelProp::Check(LevelRecordReader& check) {
    if (check.Read("position")) check.PlaceAt(position, 0.f, "position");
}
