/*
 * Checks the hero's start for ground beneath it and for room for his body, but only once a
 * position has been read, since the default origin is no one's choice.
 */
#include "content/levels/LevelHeroStart.h"

#include "content/levels/LevelRecordReader.h"

void LevelHeroStart::Check(LevelRecordReader& check) {
    if (!check.Read("position")) return;
    check.PlaceAt(position, 0.f, "position");
    check.Body(position, "position", "he starts stuck");
}
