/*
 * Builds a boss through the shared enemy builder, then adds the `Boss` marker to the object it
 * returns.
 */
#include "content/levels/LevelBossTemplate.h"

#include "content/levels/LevelEnemyTemplate.h"
#include "game/enemies/Boss.h"

namespace {

constexpr engine::Color BossSkin{0.45f, 0.2f, 0.6f, 1.f};

}  // namespace

void LevelBossTemplate::Build(const LevelBoss& boss, const LevelBuild& build) {
    LevelEnemyTemplate::Make(boss, build.parent, "boss", "Boss", BossSkin).AddComponent<Boss>();
}
