/*
 * Boots the game through its boot scene, swapping in the caller's level 1 before that load, then
 * steps frames until a level exists.
 */
#include "tests/support/GameplayTest.h"

#include "backends/StandIns.h"
#include "content/BootScene.h"
#include "content/CampaignLevels.h"
#include "content/GameplayScene.h"
#include "engine/SceneLoader.h"

namespace testsupport {

GameManager* GameplayTest::PlayLevel(const LevelFile* file, const std::string& rootName) {
    BootScene::Register();
    GameplayScene::Register(1);
    if (file) CampaignLevels::Current().Replace(1, *file, rootName);
    engine::SceneLoader::LoadSingle(BootScene::Name);
    // 900 frames over the promised 15 s means 60 steps a second.
    for (int frame = 0; frame < 900; ++frame) {
        backends::StandIns::WaitUntilIdle();
        Step();
        GameManager* flow = GameManager::Instance();
        // The manager may exist before its level does, so both are checked.
        if (flow && flow->levelInstance) return flow;
    }
    return nullptr;
}

}  // namespace testsupport
