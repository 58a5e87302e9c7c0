#include "game/player/PlayerController.h"

engine::Ref<PlayerController> PlayerController::_instance;

PlayerController* PlayerController::Instance() { return _instance.Get(); }

void PlayerController::Awake() { _instance = this; }
void PlayerController::Update() {}
void PlayerController::OnTriggerEnter(engine::Collider&) {}
void PlayerController::UnlockItem(WeaponType) {}
void PlayerController::TankExpired() {}
void PlayerController::ChangeAnimationDie() { playerState = PlayerState::Dead; }
void PlayerController::ChangeAnimationWin() {}
void PlayerController::RestartGame() {}
