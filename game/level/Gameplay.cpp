/*
 * Takes down the start-up screens on the gameplay scene's first frame and passes the back key
 * through the level flow to the HUD.
 */
#include "game/level/Gameplay.h"

#include "game/level/GameManager.h"
#include "game/level/UIController.h"
#include "scenes/SceneManager.h"
#include "services/SoundManager.h"

engine::Ref<Gameplay> Gameplay::_instance;

Gameplay* Gameplay::Instance() { return _instance.Get(); }

void Gameplay::Awake() { _instance = this; }

void Gameplay::Start() {
    // The empty key names no clip: nothing sounds, as the designer's scene has it.
    if (auto* sound = Kembra::SoundManager::Instance()) sound->PlaySfx("");
    auto* manager = Kembra::SceneManager::Instance();
    if (!manager) return;
    manager->HideLoading();
    manager->HideSplash();
}

void Gameplay::OnBackButtonPressed() {
    GameManager* flow = GameManager::Instance();
    // With no level flow or no HUD the key does nothing.
    if (UIController* hud = flow ? flow->uiController.Get() : nullptr) hud->RequestPause();
}
