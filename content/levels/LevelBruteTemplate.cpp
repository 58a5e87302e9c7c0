/*
 * Builds a brute through the shared enemy template, giving it only a colour, a broad body and the
 * role to add.
 */
#include "content/levels/LevelBruteTemplate.h"

#include "content/levels/LevelEnemyTemplate.h"
#include "game/enemies/Brute.h"

namespace {

constexpr engine::Color BruteSkin{0.24f, 0.27f, 0.36f, 1.f};

// Passed to `Make` as a function pointer, hence the return as the base `EnemyNavMesh`.
EnemyNavMesh& AddBrute(engine::GameObject& object) { return object.AddComponent<Brute>(); }

}  // namespace

void LevelBruteTemplate::Build(const LevelBrute& brute, const LevelBuild& build) {
    LevelEnemyTemplate::Make(brute.AsEnemy(), build.parent, LevelBrute::Kind, "Brute", BruteSkin,
                             LevelEnemyTemplate::Body::Broad, &AddBrute);
}
