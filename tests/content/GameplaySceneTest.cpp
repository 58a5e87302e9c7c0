// The shipped gameplay scene started at a level (`--level N`): the first load plays that level, and the
// result panel's play button goes on as the campaign does: the next level after a win (past the last
// level file, the levels again from the start), the same level after a failure.
#include <gtest/gtest.h>

#include <string>

#include "backends/StandIns.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "content/levels/LevelNumbering.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneLoader.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/UIController.h"
#include "services/Profile.h"
#include "tests/support/EngineTest.h"

namespace {

class GameplaySceneStart : public testsupport::EngineTest {
protected:
    /// Steps until a level flow other than `previous` (none: any) has placed its level; that flow, or
    /// nullptr.
    GameManager* WaitForLevel(engine::Ref<GameManager> previous) {
        for (int frame = 0; frame < 900; ++frame) {
            backends::StandIns::WaitUntilIdle();
            Step();
            GameManager* flow = GameManager::Instance();
            if (flow && flow->Id() != previous.Id() && flow->levelInstance) return flow;
        }
        return nullptr;
    }
};

TEST_F(GameplaySceneStart, TheStartedAtLevelPlaysOnceThenThePanelsButtonGoesOnAsTheCampaignDoes) {
    struct Case {
        int startAt;
        bool completed;
        int next;
    };
    const int last = LevelNumbering::ShippedCount();
    ASSERT_GE(last, 2);
    const Case cases[] = {{1, true, 2}, {3, false, 3}, {last, true, last + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("started at " + std::to_string(c.startAt) + (c.completed ? ", completed" : ", failed"));
        Restart();
        BootScene::Register();
        GameplayScene::Register(c.startAt);
        engine::SceneLoader::LoadSingle(BootScene::Name);
        GameManager* first = WaitForLevel({});
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->levelPlay, c.startAt);
        EXPECT_EQ(first->levelInstance->name(), "Level" + std::to_string(c.startAt));

        engine::Button* play = nullptr;
        if (c.completed) {
            first->LevelCompleted();
            play = first->uiController->levelCompletedPopup->playButton.Get();
        } else {
            first->LevelFailed();
            play = first->uiController->levelFailedPopup->playButton.Get();
        }
        Step();
        ASSERT_NE(play, nullptr);
        const engine::Ref<GameManager> firstFlow = first;
        play->onClick.Invoke();

        GameManager* second = WaitForLevel(firstFlow);
        ASSERT_NE(second, nullptr) << "the play button reloads the gameplay scene";
        EXPECT_EQ(second->levelPlay, c.next);
        EXPECT_EQ(Kembra::Profile::Instance()->Level(), c.next);
        const int file = LevelNumbering::FileNumber(c.next, last);
        EXPECT_EQ(second->levelInstance->name(), "Level" + std::to_string(file));
    }
}

}  // namespace
