#include "game/level/LevelFailedPopup.h"

#include "engine/GameObject.h"
#include "game/level/UIController.h"

// The failed panel asks for the replay before it hides, the completed one after.
void LevelFailedPopup::Play() {
    if (auto* display = uiController.Get()) display->PlayFromLevelFailed();
    gameObject().SetActive(false);
}
