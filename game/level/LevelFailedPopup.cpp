#include "game/level/LevelFailedPopup.h"

#include "engine/GameObject.h"
#include "game/level/UIController.h"

void LevelFailedPopup::Awake() {
    auto* button = playButton.Get();
    if (!button) return;
    engine::Ref<LevelFailedPopup> self(this);
    button->onClick.AddListener([self] {
        if (auto* panel = self.Get()) panel->Play();
    });
}

void LevelFailedPopup::ShowPopup() { gameObject().SetActive(true); }

// The failed panel asks for the replay before it hides, the completed one after.
void LevelFailedPopup::Play() {
    if (auto* display = uiController.Get()) display->PlayFromLevelFailed();
    gameObject().SetActive(false);
}
