#include "game/level/ResultPanel.h"

#include "engine/GameObject.h"

void ResultPanel::Awake() {
    auto* button = playButton.Get();
    if (!button) return;
    engine::Ref<ResultPanel> self(this);
    button->onClick.AddListener([self] {
        if (auto* panel = self.Get()) panel->Play();
    });
}

void ResultPanel::ShowPopup() { gameObject().SetActive(true); }
