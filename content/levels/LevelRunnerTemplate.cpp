/*
 * Builds a runner through the ordinary enemy template, from the enemy record that AsEnemy makes.
 */
#include "content/levels/LevelRunnerTemplate.h"

#include "content/levels/LevelEnemyTemplate.h"
#include "game/enemies/Runner.h"

namespace {

constexpr engine::Color RunnerSkin{1.f, 0.52f, 0.05f, 1.f};

// Passed to Make as a function pointer, so the shared build adds this component.
EnemyNavMesh& AddRunner(engine::GameObject& object) { return object.AddComponent<Runner>(); }

}  // namespace

void LevelRunnerTemplate::Build(const LevelRunner& runner, const LevelBuild& build) {
    LevelEnemyTemplate::Make(runner.AsEnemy(), build.parent, LevelRunner::Kind, "Runner", RunnerSkin,
                             LevelEnemyTemplate::Body::Lean, &AddRunner);
}
