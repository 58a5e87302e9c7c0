// The HUD's notice while progress cannot be saved: shown with the reason once a save fails, out of the
// way of the player's touches, and gone once a save works again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/StandIns.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/UiSystem.h"
#include "game/level/GameManager.h"
#include "game/level/UIController.h"
#include "services/Profile.h"
#include "services/SaveFile.h"
#include "tests/support/EngineTest.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

class SaveNotice : public testsupport::EngineTest {
protected:
    void Boot() {
        BootScene::Register();
        GameplayScene::Register(1);
        engine::SceneLoader::LoadSingle(BootScene::Name);
        for (int frame = 0; frame < 600 && !GameManager::Instance(); ++frame) Frame();
        ASSERT_NE(GameManager::Instance(), nullptr);
        // The start-up splash fades out over the first seconds.
        for (int frame = 0; frame < 180; ++frame) Frame();
    }
    void Frame() {
        backends::StandIns::WaitUntilIdle();
        Step();
    }
    UIController& hud() { return *GameManager::Instance()->uiController; }
    engine::GameObject& panel() { return *hud().saveNoticePanel; }
    std::filesystem::path file() const { return Kembra::SaveFile::In(dataFolder); }
};

TEST_F(SaveNotice, ShowsWhileProgressCannotBeSavedWithoutTakingTouches) {
    Boot();
    ASSERT_TRUE(hud().saveNotice);
    EXPECT_FALSE(panel().activeInHierarchy());

    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    GameManager::Instance()->LevelCompleted();
    Frame();
    Frame();
    ASSERT_TRUE(panel().activeInHierarchy());
    EXPECT_THAT(hud().saveNotice->text, StartsWith("Progress could not be saved: "));
    EXPECT_THAT(hud().saveNotice->text, HasSubstr("save.dat is a folder, not a file"));

    // A touch on the notice passes through it to what lies under it (the joystick steers from anywhere).
    const auto* rect = panel().GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 middle = rect->LocalToScreenPoint(engine::Vec2(0.f, rect->sizeDelta.y / 2.f));
    const engine::GameObject* hit = engine::UiSystem::Current().Raycast(middle);
    EXPECT_NE(hit, &panel());
    EXPECT_NE(hit, &hud().saveNotice->gameObject());

    std::filesystem::remove(file());
    Kembra::Profile::Instance()->SetCoinAmount(5);
    Frame();
    Frame();
    EXPECT_FALSE(panel().activeInHierarchy());
}

}  // namespace
