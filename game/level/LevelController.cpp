#include "game/level/LevelController.h"

engine::Ref<LevelController> LevelController::_instance;

LevelController* LevelController::Instance() { return _instance.Get(); }

void LevelController::Awake() { _instance = this; }

// Baked a second time at the level's first frame, as the level flow has it.
void LevelController::Start() { BakeNavMesh(); }

void LevelController::BakeNavMesh() {
    if (auto* surface = NavMeshSurface.Get()) surface->BuildNavMesh();
    if (auto* group = boss.Get()) group->SetActive(true);
    if (auto* group = enemies.Get()) group->SetActive(true);
}
