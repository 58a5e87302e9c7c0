/*
 * Carries a level from placement to outcome. Awake writes the level number into the profile, and
 * LoadLevel reads it back from there, has the source build that level and puts the hero on its
 * start. Update then follows the hero's pixels and the size of the enemy groups and keeps the
 * results in _tally, which the display reads. An outcome first lifts any pause and then sets
 * S2GamePause, after which Pause and StartMusic do nothing.
 */
#include "game/level/GameManager.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/level/Gameplay.h"
#include "game/level/Hero.h"
#include "game/level/LevelController.h"
#include "game/level/LevelMarker.h"
#include "game/level/LevelSource.h"
#include "game/level/UIController.h"
#include "scenes/SceneManager.h"
#include "services/MySound.h"
#include "services/Profile.h"
#include "services/SoundManager.h"

engine::Ref<GameManager> GameManager::_instance;

GameManager* GameManager::Instance() { return _instance.Get(); }

void GameManager::Awake() {
    _instance = this;
    if (auto* profile = Kembra::Profile::Instance()) profile->SetLevel(levelPlay);
}

void GameManager::Update() {
    CountPixels();
    CountEnemies();
    // Only the clock depends on the state; the two counts above run in every state, so _lastHeld
    // stays current before and after play.
    const bool playing = gameState == GameState::S1Playing || gameState == GameState::S3ChangeWeapon;
    if (playing) _tally.playSeconds += engine::Time::deltaTime();
}

void GameManager::CountPixels() {
    const Hero* hero = player.Get();
    const int held = hero ? hero->PixelsHeld() : 0;
    // Only rises are added, so spending lowers the held count but not the collected one. Held
    // counts of 5, 8, 2 and 4 on successive frames add 5, 3, 0 and 2, which makes 10 collected.
    if (held > _lastHeld) _tally.pixelsCollected += held - _lastHeld;
    _lastHeld = held;
    _tally.pixelsHeld = held;
}

// Destroyed enemies leave their group; the groups are counted once they have woken.
void GameManager::CountEnemies() {
    const LevelController* level = LevelController::Instance();
    // The controller's Instance is the latest level created, which need not be the one this flow
    // placed; counting another level's groups would spoil the baseline.
    if (!level || !levelInstance || &level->gameObject() != levelInstance.Get()) return;
    const engine::GameObject* group = level->enemies.Get();
    // BakeNavMesh wakes the bosses before the ordinary enemies, so an active enemies group means
    // both have been woken. A level without that group is not counted.
    if (!group || !group->activeSelf()) return;
    int count = 0;
    for (const auto& parent : {level->enemiesTransform, level->bossTransform})
        if (const engine::Transform* node = parent.Get()) count += node->childCount();
    // The first count after waking becomes the baseline. With 12 enemies and 1 boss it is 13, and
    // when 10 children are left the tally says 3 beaten.
    if (_enemiesAtStart < 0) _enemiesAtStart = count;
    _tally.enemiesBeaten = _enemiesAtStart - count;
}

void GameManager::Pause() {
    // S2GamePause marks a finished level, not a paused one; the player's pause lives in _paused
    // alone and leaves gameState as it was.
    if (_paused || gameState == GameState::S2GamePause) return;
    _paused = true;
    engine::Time::SetTimeScale(0.f);
    HoldMusic(true);
}

void GameManager::Resume() {
    if (!_paused) return;
    _paused = false;
    engine::Time::SetTimeScale(1.f);
    HoldMusic(false);
}

void GameManager::OnDestroy() { Resume(); }

void GameManager::HoldMusic(bool held) {
    if (auto* sound = Kembra::SoundManager::Instance()) sound->HoldMusic(held);
}

void GameManager::LoadLevel() {
    gameState = GameState::S0Loading;
    _tally = LevelTally{};
    // Goes back to "not counted yet" together with the tally. A baseline of 13 kept from an
    // earlier level would give -7 beaten for a new level of 20.
    _enemiesAtStart = -1;
    _lastHeld = 0;
    const auto* profile = Kembra::Profile::Instance();
    const int level = profile ? profile->Level() : 1;
    if (!levels) {
        engine::Log::Warning("GameManager: no level source; level " + std::to_string(level) + " is not loaded");
        return;
    }
    auto* view = Gameplay::Instance();
    // The source makes the level, or says in the log why it cannot.
    engine::GameObject* root = levels->Place(level, view ? &view->transform() : nullptr);
    if (!root) return;
    levelInstance = root;
    // Wakes the enemy groups now instead of at the controller's own Start, which bakes again. A
    // root without a controller still gets its hero placed below.
    if (auto* controller = root->GetComponent<LevelController>()) controller->BakeNavMesh();
    PlaceHero(*root);
}

void GameManager::PlaceHero(const engine::GameObject& level) {
    auto* hero = player.Get();
    const auto* start = level.transform().Find("HeroStart");
    if (!hero || !start) return;
    const auto* marker = start->gameObject().GetComponent<LevelMarker>();
    std::optional<int> rate;
    // The presence test keeps a missing field apart from a rate of 0, which is what Field would
    // return for it; an empty rate tells the hero that the level sets none. Fractions are cut off,
    // so 2.7 becomes 2.
    if (marker && marker->fields.contains("pixelRate")) rate = static_cast<int>(marker->Field("pixelRate"));
    hero->PlaceAtStart(*start, rate);
}

void GameManager::LevelCompleted() {
    if (auto* profile = Kembra::Profile::Instance()) {
        // The largest number stays: one more would overflow, and the profile would fall back to level 1.
        const int level = profile->Level();
        profile->SetLevel(level < std::numeric_limits<int>::max() ? level + 1 : level);
    }
    // Pause may have stopped game time and held the music; both are released before the panel is
    // shown and the jingle is requested.
    Resume();
    gameState = GameState::S2GamePause;
    if (auto* display = uiController.Get()) display->ShowLevelCompletedPanel();
    MySound::PlayMusic(MySound::Music::Win);
}

void GameManager::LevelFailed() {
    if (auto* hero = player.Get()) hero->ChangeAnimationDie();
    Resume();
    gameState = GameState::S2GamePause;
    if (auto* display = uiController.Get()) display->ShowLevelFailedPanel();
    MySound::PlayMusic(MySound::Music::Lose);
}

void GameManager::StartMusic() {
    // Keeps the play loop from replacing the result jingle when music is switched on after the
    // level has ended. S0Loading passes, so the loop can begin before the hero's first move.
    if (gameState != GameState::S2GamePause) MySound::PlayMusic(MySound::Music::Play);
}

void GameManager::PlayAgain() {
    if (auto* manager = Kembra::SceneManager::Instance()) manager->ReloadScene(Kembra::SceneID::Gameplay, {});
}

engine::Vec3 GameManager::StackPixelPosition() const {
    const auto* point = stackPixel.Get();
    return point ? point->position() : engine::Vec3(0.f);
}

void GameManager::RestartGame() {
    if (auto* hero = player.Get()) hero->RestartGame();
    engine::GameObject::Destroy(levelInstance.Get());
    LoadLevel();
    // The hero's restart glides him to the origin; once it has, he goes to the new level's start.
    engine::Tween::Delay(
        Hero::RestartMoveSeconds,
        [this] {
            if (const auto* level = levelInstance.Get()) PlaceHero(*level);
        },
        this);
}
