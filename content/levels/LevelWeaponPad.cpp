#include "content/levels/LevelWeaponPad.h"

#include "content/levels/LevelRecordReader.h"

void LevelWeaponPad::Check(LevelRecordReader& check) {
    if (check.Read("position")) check.Place(position, "position");
}
