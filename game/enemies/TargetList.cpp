/*
 * Copies the level's groups into a list when play starts, takes out the dead by object id and
 * scans the rest for the nearest. The list holds references, not ownership, so the scan checks
 * each one before using it.
 */
#include "game/enemies/TargetList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/level/LevelController.h"

namespace {

void AppendChildren(const engine::Ref<engine::Transform>& group, std::vector<engine::Ref<engine::Transform>>& list) {
    const engine::Transform* parent = group.Get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) list.emplace_back(parent->GetChild(i));
}

}  // namespace

engine::Ref<TargetList> TargetList::_instance;

TargetList* TargetList::Instance() { return _instance.Get(); }

void TargetList::Awake() { _instance = this; }

void TargetList::StartGame() {
    const LevelController* level = LevelController::Instance();
    if (!level) return;
    AppendChildren(level->enemiesTransform, enemies);
    AppendChildren(level->bossTransform, enemies);
}

void TargetList::DestroyEnemy(const engine::Transform& enemy) {
    const engine::ObjectId id = enemy.Id();
    // Compares ids, so no entry has to be resolved to a live object for the search.
    auto found = std::find_if(enemies.begin(), enemies.end(), [id](const auto& e) { return e.Id() == id; });
    if (found != enemies.end()) enemies.erase(found);
}

// Listed enemies mostly share one parent (their group): its matrix is made once per run of siblings
// instead of once per enemy, which is what world positions cost. Nothing moves during the walk.
engine::Transform* TargetList::NearestEnemy(engine::Vec3 from, float range) {
    const TargetList* list = Instance();
    if (!list) return nullptr;
    engine::Transform* best = nullptr;
    // Starting at the range lets one comparison reject both what is too far and what is no nearer
    // than the best: with range 5, distances 6, 4, 4 and 3 pick the second, then the fourth.
    float bestDistance = range;
    const engine::Transform* parent = nullptr;
    glm::mat4 parentToWorld(1.f);
    for (const auto& entry : list->enemies) {
        engine::Transform* enemy = entry.Get();
        if (!enemy) continue;
        const engine::Transform* above = enemy->parent();
        // Only the last parent is remembered, so parents A, A, B, A cost three matrices. An enemy
        // without a parent leaves the stored one in place, as its local position is already its
        // world position.
        if (above && above != parent) {
            parent = above;
            parentToWorld = above->localToWorldMatrix();
        }
        const engine::Vec3 at =
            above ? engine::Vec3(parentToWorld * engine::Vec4(enemy->localPosition(), 1.f)) : enemy->localPosition();
        const float distance = engine::Math::Distance(at, from);
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        best = enemy;
    }
    return best;
}
