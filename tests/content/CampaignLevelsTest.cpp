// The campaign's levels by number: the shipped file of level N, a designer's file standing in for
// level N and no other, and past the shipped files, without a proven generated level, the shipped files
// again from the start.
#include <gtest/gtest.h>

#include <string>

#include "content/CampaignLevels.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelNumbering.h"
#include "engine/GameObject.h"
#include "game/level/LevelController.h"
#include "tests/support/EngineTest.h"

namespace {

class CampaignLevelsTest : public testsupport::EngineTest {
protected:
    /// The name of the root that level `number` is placed as, or "none".
    std::string Placed(int number) {
        engine::GameObject* root = CampaignLevels::Current().Place(number, nullptr);
        if (!root) return "none";
        EXPECT_NE(root->GetComponent<LevelController>(), nullptr) << number;
        return std::string(root->name());
    }
};

TEST_F(CampaignLevelsTest, AStandInReplacesItsLevelOnlyAndPastTheShippedFilesTheyPlayAgain) {
    const int shipped = LevelNumbering::ShippedCount();
    ASSERT_GE(shipped, 2);
    const LevelFile file =
        LevelFile::Parse(R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 18]},)"
                         R"( "elements": [{"kind": "ground", "position": [0, -0.5, 10], "size": [6, 1, 20]}]})",
                         "Mine.json");
    ASSERT_TRUE(file.ok());
    CampaignLevels::Current().Replace(2, file, "Mine");
    EXPECT_EQ(Placed(1), "Level1");
    EXPECT_EQ(Placed(2), "Mine");
    EXPECT_EQ(Placed(3), "Level3");
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
    // No prover is registered here, so nothing past the shipped files is generated.
    EXPECT_EQ(Placed(shipped + 1), "Level1");
    EXPECT_EQ(log.Count("Levels: no proven generated level " + std::to_string(shipped + 1)), 1);
}

}  // namespace
