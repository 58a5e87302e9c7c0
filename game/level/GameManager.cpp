#include "game/level/GameManager.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelMarker.h"
#include "game/level/LevelNumbering.h"
#include "game/level/UIController.h"
#include "game/pixels/PixelController.h"
#include "game/player/PlayerController.h"
#include "scenes/SceneManager.h"
#include "services/Profile.h"

engine::Ref<GameManager> GameManager::_instance;

GameManager* GameManager::Instance() { return _instance.Get(); }

void GameManager::Awake() {
    _instance = this;
    if (auto* profile = Kembra::Profile::Instance()) profile->SetLevel(levelPlay);
    ConnectPlayer();
}

void GameManager::ConnectPlayer() {
    if (player.IsNone()) return;
    const engine::Ref<PlayerController> hero = player;
    if (!playerCalls.ChangeAnimationDie)
        playerCalls.ChangeAnimationDie = [hero] {
            if (auto* h = hero.Get()) h->ChangeAnimationDie();
        };
    if (!playerCalls.RestartGame)
        playerCalls.RestartGame = [hero] {
            if (auto* h = hero.Get()) h->RestartGame();
        };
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
    PlaceHero(root);
}

void GameManager::PlaceHero(const engine::GameObject& level) {
    auto* hero = player.Get();
    const auto* start = level.transform().Find("HeroStart");
    if (!hero || !start) return;
    const engine::Vec3 position = start->position();
    hero->transform().SetPosition(position);
    hero->transform().SetRotation(start->rotation());
    if (auto* model = hero->player.Get()) model->SetLocalRotation(engine::Math::Identity());
    if (auto* agent = hero->navMeshAgent.Get()) agent->Warp(position);
    const auto* marker = start->gameObject().GetComponent<LevelMarker>();
    auto* pixels = hero->pixelController.Get();
    if (!marker || !pixels) return;
    const float rate = marker->Field("pixelRate", static_cast<float>(pixels->pixelRate));
    pixels->pixelRate = static_cast<std::int32_t>(rate);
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
    // The hero's restart glides him to the origin; once it has, he goes to the new level's start.
    engine::Tween::Delay(
        PlayerController::RestartMoveSeconds,
        [this] {
            if (const auto* level = levelInstance.Get()) PlaceHero(*level);
        },
        this);
}
