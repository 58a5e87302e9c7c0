// What a run of the shipped gameplay scene reports: the outcome as the level flow ends it, the pixels
// the hero collected (spending takes none back) and the enemies destroyed.
#include <gtest/gtest.h>

#include "backends/StandIns.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "game/bot/RunWatch.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/pixels/PixelController.h"
#include "game/player/PlayerController.h"
#include "tests/support/EngineTest.h"

namespace {

using Outcome = RunWatch::Outcome;

class RunWatchTest : public testsupport::EngineTest {
protected:
    /// Boots the game into level 2 (a bridge and two enemies) and waits for its enemies to wake.
    void Boot() {
        BootScene::Register();
        GameplayScene::Register(2);
        engine::SceneLoader::LoadSingle(BootScene::Name);
        for (int frame = 0; frame < 600 && !Awake(); ++frame) Frame();
        ASSERT_TRUE(Awake());
        store = PlayerController::Instance()->gameObject().GetComponent<PixelController>();
        ASSERT_NE(store, nullptr);
    }
    static bool Awake() {
        const LevelController* level = LevelController::Instance();
        return level && level->enemies && level->enemies->activeSelf() && PlayerController::Instance();
    }
    void Frame() {
        backends::StandIns::WaitUntilIdle();
        Step();
        watch.Observe();
    }

    RunWatch watch;
    PixelController* store = nullptr;
};

TEST_F(RunWatchTest, CountsPixelsAsTheyComeAndEnemiesAsTheyGo) {
    Boot();
    EXPECT_EQ(watch.outcome(), Outcome::None);
    EXPECT_EQ(watch.kills(), 0);
    EXPECT_EQ(watch.pixels(), 0);

    for (const int total : {3, 12, 7, 9}) {  // collect 3, then 9, spend 5, collect 2
        store->totalPixel = total;
        Frame();
    }
    EXPECT_EQ(watch.pixels(), 14);

    engine::Transform& enemies = *LevelController::Instance()->enemiesTransform;
    ASSERT_EQ(enemies.childCount(), 2);
    engine::GameObject::Destroy(&enemies.GetChild(0).gameObject());
    Frame();
    EXPECT_EQ(watch.kills(), 1);
    EXPECT_EQ(watch.outcome(), Outcome::None);
}

TEST_F(RunWatchTest, SeesTheLevelEndAsTheFlowEndsIt) {
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "failed");
        Restart();
        watch = RunWatch();
        Boot();
        if (completed)
            GameManager::Instance()->LevelCompleted();
        else
            GameManager::Instance()->LevelFailed();
        Frame();
        EXPECT_EQ(watch.outcome(), completed ? Outcome::Completed : Outcome::Failed);
        // The outcome stays what it was when the level ended.
        Frame();
        EXPECT_EQ(watch.outcome(), completed ? Outcome::Completed : Outcome::Failed);
    }
}

}  // namespace
