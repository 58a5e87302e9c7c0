/*
 * Polls the game's singletons and turns what it finds into running totals. Pixels add up the rises
 * between two polls, kills are the drop in the groups' child count since the enemy group was first
 * seen active, and the outcome is latched from whichever popup is showing. Both counters remember
 * the object they last read, so a replaced store or level gets a new baseline.
 */
#include "game/bot/RunWatch.h"

#include "engine/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/UIController.h"
#include "game/player/PlayerController.h"

namespace {

int Enemies(const LevelController& level) {
    int count = 0;
    for (const auto& group : {level.enemiesTransform, level.bossTransform})
        if (const engine::Transform* parent = group.Get()) count += parent->childCount();
    return count;
}

}  // namespace

void RunWatch::Observe() {
    CountPixels();
    CountKills();
    // The first outcome sticks, while the two counters above keep running after it.
    if (outcome_ != Outcome::None) return;
    const GameManager* flow = GameManager::Instance();
    if (!flow || flow->gameState != GameManager::GameState::S2GamePause) return;
    const UIController* hud = flow->uiController.Get();
    const LevelCompleted* completed = hud ? hud->levelCompletedPopup.Get() : nullptr;
    const LevelFailedPopup* failed = hud ? hud->levelFailedPopup.Get() : nullptr;
    if (completed && completed->gameObject().activeSelf())
        outcome_ = Outcome::Completed;
    else if (failed && failed->gameObject().activeSelf())
        outcome_ = Outcome::Failed;
}

void RunWatch::CountPixels() {
    const PlayerController* hero = PlayerController::Instance();
    PixelController* store = hero ? hero->gameObject().GetComponent<PixelController>() : nullptr;
    if (!store) return;
    if (store_ != store) {
        store_ = store;
        lastTotal_ = 0;
    }
    // Totals of 5, 8, 2 and 4 add 5, 3, 0 and 2, so pixels_ ends at 10.
    if (store->totalPixel > lastTotal_) pixels_ += store->totalPixel - lastTotal_;
    lastTotal_ = store->totalPixel;
}

// Enemies leave their group when destroyed; the groups are counted once they are awake.
void RunWatch::CountKills() {
    LevelController* level = LevelController::Instance();
    if (!level) return;
    if (level_ != level) {
        level_ = level;
        enemiesAtStart_ = -1;
    }
    if (enemiesAtStart_ < 0) {
        const engine::GameObject* group = level->enemies.Get();
        if (!group || !group->activeSelf()) return;
        enemiesAtStart_ = Enemies(*level);
    }
    // Computed afresh on each poll: 12 at the start and 9 left give 3.
    kills_ = enemiesAtStart_ - Enemies(*level);
}
