/*
 * Hides the panel first, so the replay request runs with it inactive.
 */
#include "game/level/LevelCompleted.h"

#include "engine/GameObject.h"
#include "game/level/UIController.h"

void LevelCompleted::Play() {
    gameObject().SetActive(false);
    if (auto* display = uiController.Get()) display->PlayFromLevelCompleted();
}
