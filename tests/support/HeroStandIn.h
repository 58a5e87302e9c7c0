#pragma once
// A hero for tests of the parts that only call him: counts what the level flow and the weapon pads ask
// of him and does nothing else. Made after the real hero (or without one) it becomes Hero::Instance();
// made before, the real one stays the Instance and this one only takes the level flow's calls.
#include <optional>
#include <vector>

#include "engine/Transform.h"
#include "game/level/Hero.h"

namespace testsupport {

class HeroStandIn : public Hero {
public:
    int deaths = 0;
    int restarts = 0;
    std::vector<WeaponType> unlocked;
    /// Where each PlaceAtStart put him, and the pixel rate it gave.
    std::vector<engine::Vec3> placedAt;
    std::vector<std::optional<int>> pixelRates;

    void UnlockItem(WeaponType type) override { unlocked.push_back(type); }
    void ChangeAnimationDie() override { ++deaths; }
    void RestartGame() override { ++restarts; }
    void PlaceAtStart(const engine::Transform& start, std::optional<int> pixelRate) override {
        placedAt.push_back(start.position());
        pixelRates.push_back(pixelRate);
    }
};

}  // namespace testsupport
