#include "content/levels/LevelProp.h"

#include "content/levels/LevelPropTemplate.h"
#include "content/levels/LevelRecordReader.h"

// A solid prop is not given to the level-wide checks as a wall: props stand against walls and in
// corners, and the narrow gaps they leave there are meant to be closed, not passages to warn about.
// It is in the way on foot, though, and nothing may stand inside it.
void LevelProp::Check(LevelRecordReader& check) {
    if (!check.Read("position")) return;
    check.PlaceAt(position, 0.f, "position");
    if (solid && check.Fine({"model", "scale", "spin", "solid"}))
        check.Solid(LevelPropTemplate::BlockOf(*this), "solid prop");
}
