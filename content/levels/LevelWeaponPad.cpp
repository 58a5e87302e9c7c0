/*
 * Lists the weapons pads sell and reports a pad to the level-wide checks.
 */
#include "content/levels/LevelWeaponPad.h"

#include "content/levels/LevelRecordReader.h"
#include "content/levels/weapons/WeaponKinds.h"

std::span<const LevelChoice<LevelWeaponPad::Weapon>> LevelWeaponPad::Weapons() {
    return WeaponKinds::Instance().PadChoices();
}

void LevelWeaponPad::Check(LevelRecordReader& check) {
    if (!check.Read("position")) return;
    check.PlaceAt(position, 0.f, "position");
    check.Item(position, "position");
    check.Body(position, "position", "the hero cannot step on it");
    // Fine also accepts a price left out, which keeps its default of 3; Read would not.
    if (check.Fine({"price"})) check.Price(position, price);
}
