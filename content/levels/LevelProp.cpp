#include "content/levels/LevelProp.h"

#include "content/levels/LevelRecordReader.h"

void LevelProp::Check(LevelRecordReader& check) {
    if (check.Read("position")) check.Place(position, "position");
}
