#pragma once
// Test fixture for a level played in the real game: the engine of EngineTest, booted through the boot
// scene into the gameplay scene at level 1, with a level file of the test's own standing in for it.
#include <string>

#include "content/levels/LevelFile.h"
#include "game/level/GameManager.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class GameplayTest : public EngineTest {
protected:
    /// Boots the game into level 1, played from `file` (its root named `rootName`) when given, else from
    /// the shipped file, and steps until the level is placed; nullptr when it is not within 15 s.
    GameManager* PlayLevel(const LevelFile* file, const std::string& rootName);
};

}  // namespace testsupport
