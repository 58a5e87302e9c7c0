#pragma once
// Everything a level file describes, as plain values: what the level loader turns into the level's
// objects under its `LevelController`. The level's own fields (its name, where the hero starts, the
// finish, the tuning of the hero's weapons) are listed once in `Fields`; the elements are kept in one
// list per kind (LevelElements), such as `level.elements.Of<LevelEnemy>()`. Read one with LevelFile.
#include <string>

#include "content/levels/LevelElements.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelFinish.h"
#include "content/levels/LevelHeroStart.h"
#include "content/levels/LevelWeapons.h"

struct LevelDescription {
    /// Version of the file format the level was written in.
    int format = 1;
    std::string name;
    LevelHeroStart hero;
    LevelFinish finish;
    LevelWeapons weapons;
    LevelElements elements;

    /// The fields of the level itself; the file adds its "format" before them and its "elements" after.
    template <class V>
    void Fields(V& v) {
        v(LevelField("name").Means("The level's title, for people. The game shows the level number."), name);
        v(LevelField("hero").Required().Means("Where the hero starts; see [hero](#hero)."), hero);
        v(LevelField("finish").Required().Means("The finish volume; see [finish](#finish)."), finish);
        v(LevelField("weapons").Means("The hero's weapons tuned for this level; see [weapons](#weapons)."), weapons);
    }

    bool operator==(const LevelDescription&) const = default;
};
