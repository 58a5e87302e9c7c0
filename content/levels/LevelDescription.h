#pragma once
// Everything a level file describes, as plain values: what the level loader turns into the level's
// objects under its `LevelController`. Ground, walls, bridges and the finish are the level's geometry;
// `enemies` go under the ordinary enemy group, `bosses` under the boss group. Read one with LevelFile.
#include <string>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelHeroStart.h"
#include "content/levels/LevelPixel.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWeaponPad.h"

struct LevelDescription {
    /// Version of the file format the level was written in.
    int format = 1;
    /// The level's title, for people; the game shows the level number.
    std::string name;
    LevelHeroStart hero;
    /// The finish volume, tagged "Finish": touching it completes the level.
    LevelBox finish{engine::Vec3(0.f), engine::Vec3(4.f, 2.f, 1.f), 0.f};
    std::vector<LevelGround> grounds;
    std::vector<LevelWall> walls;
    std::vector<LevelBridge> bridges;
    std::vector<LevelPixel> pixels;
    std::vector<LevelPixelGroup> pixelGroups;
    std::vector<LevelWeaponPad> weaponPads;
    std::vector<LevelEnemy> enemies;
    std::vector<LevelEnemy> bosses;

    bool operator==(const LevelDescription&) const = default;
};
