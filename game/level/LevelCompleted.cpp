#include "game/level/LevelCompleted.h"

#include "engine/GameObject.h"
#include "game/level/UIController.h"

void LevelCompleted::Awake() {
    auto* button = playButton.Get();
    if (!button) return;
    engine::Ref<LevelCompleted> self(this);
    button->onClick.AddListener([self] {
        if (auto* panel = self.Get()) panel->Play();
    });
}

void LevelCompleted::ShowPopup() { gameObject().SetActive(true); }

void LevelCompleted::Play() {
    gameObject().SetActive(false);
    if (auto* display = uiController.Get()) display->PlayFromLevelCompleted();
}
