#include "game/level/GameManager.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelNumbering.h"
#include "game/level/UIController.h"
#include "scenes/SceneManager.h"
#include "services/Profile.h"

engine::Ref<GameManager> GameManager::_instance;

GameManager* GameManager::Instance() { return _instance.Get(); }

void GameManager::Awake() {
    _instance = this;
    if (auto* profile = Kembra::Profile::Instance()) profile->SetLevel(levelPlay);
}

void GameManager::LoadLevel() {
    gameState = GameState::S0Loading;
    const auto* profile = Kembra::Profile::Instance();
    const int level = profile ? profile->Level() : 1;
    const std::string path = LevelNumbering::ResourcePath(level);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return;
    const std::string name = path.substr(path.rfind('/') + 1);
    const LevelFile file = LevelFile::Parse(*text, name + ".json");
    if (!file.ok()) {
        engine::Log::Error("Level file " + name + ".json has problems: " + file.ProblemLines().front());
        return;
    }
    auto* view = Gameplay::Instance();
    engine::GameObject& root = LevelBuilder::Build(file.level(), view ? &view->transform() : nullptr, name);
    levelInstance = root;
    if (auto* controller = root.GetComponent<LevelController>()) controller->BakeNavMesh();
}

void GameManager::LevelCompleted() {
    if (auto* profile = Kembra::Profile::Instance()) profile->SetLevel(profile->Level() + 1);
    gameState = GameState::S2GamePause;
    if (auto* display = uiController.Get()) display->ShowLevelCompletedPanel();
}

void GameManager::LevelFailed() {
    if (playerCalls.ChangeAnimationDie) playerCalls.ChangeAnimationDie();
    gameState = GameState::S2GamePause;
    if (auto* display = uiController.Get()) display->ShowLevelFailedPanel();
}

void GameManager::PlayAgain() {
    if (auto* manager = Kembra::SceneManager::Instance()) manager->ReloadScene(Kembra::SceneID::Gameplay, {});
}

engine::Vec3 GameManager::StackPixelPosition() const {
    const auto* point = stackPixel.Get();
    return point ? point->position() : engine::Vec3(0.f);
}

void GameManager::RestartGame() {
    if (playerCalls.RestartGame) playerCalls.RestartGame();
    engine::GameObject::Destroy(levelInstance.Get());
    LoadLevel();
}
