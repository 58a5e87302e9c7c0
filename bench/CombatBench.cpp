// Cost of a busy fight, headless: one engine frame with 1,000 enemies chasing on a baked mesh (agents,
// animators, their per-frame step), 300 bullets in flight through the physics world, and the hero's
// four weapons (two hand guns, rocket launcher, machine gun, tank) searching the 1,000-strong list every
// frame. The goal is under 4 ms per frame on one core (run pinned: taskset -c 2).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/GameFolders.h"
#include "content/CombatContent.h"
#include "content/HeroTemplate.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelDescription.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelGround.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshWorld.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/player/HeroBody.h"
#include "game/player/PlayerController.h"
#include "game/player/TankController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/ShootController.h"

namespace {

/// One frame of the engine, in a function of its own so that a profiler can count it apart from the set-up
/// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*'). The barrier after
/// the step keeps it from being a tail call, whose end a profiler would not see.
[[gnu::noinline]] void MeasuredFrame(engine::Engine& engine) {
    engine.Step();
    benchmark::ClobberMemory();
}

using engine::Vec3;

/// Enemies of the fight, and bullets fired a frame: 10 a frame for 0.5 s keep 300 in flight.
constexpr int kEnemies = 1000;
constexpr int kBulletsPerFrame = 10;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench-combat";
    GameFolders::AddTo(o);
    return o;
}

/// What the enemies chase: round a circle of 30 wu at 4 wu/s, faster than they run.
struct Runner : engine::Behaviour {
    void Update() override {
        const float angle = static_cast<float>(engine::Time::time()) * 4.f / 30.f;
        transform().SetPosition({30.f * std::cos(angle), 0.f, 30.f * std::sin(angle)});
    }
};

/// Keeps 300 bullets in the air: ten a frame from a ring high above the fight, fanning outwards.
struct Volley : engine::Behaviour {
    void Update() override {
        for (int i = 0; i < perFrame; ++i) {
            const float angle = static_cast<float>(++shots) * 0.61803f * 6.2831853f;
            const Vec3 from(8.f * std::cos(angle), 6.f, 8.f * std::sin(angle));
            BulletController::Shoot(bullets.Get(), from, from * 2.f, Vec3(from.x, 0.f, from.z));
        }
    }
    engine::Ref<engine::Transform> bullets;
    int perFrame = kBulletsPerFrame;
    long long shots = 0;
};

/// `count` enemies on a square grid over 80 x 80 wu (1,000: 32 x 32, 2.5 wu apart), chasing whatever their
/// target is from any distance, never close enough to touch it, and too tough to die of the hero's shots,
/// so that the count holds.
LevelDescription Level(int count) {
    LevelDescription level;
    LevelGround ground;
    ground.box.position = Vec3(0.f, -0.5f, 0.f);
    ground.box.size = Vec3(120.f, 1.f, 120.f);
    level.elements.Of<LevelGround>().push_back(ground);
    level.finish.position = Vec3(0.f, 1.f, 58.f);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float apart = 80.f / static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
        LevelEnemy enemy;
        enemy.position =
            Vec3(-40.f + apart * static_cast<float>(i % side), 0.f, -40.f + apart * static_cast<float>(i / side));
        enemy.distanceToActive = 1000.f;
        enemy.enemyAttackDistance = 0.f;
        enemy.health = 1 << 20;
        level.elements.Of<LevelEnemy>().push_back(enemy);
    }
    return level;
}

struct Fight {
    explicit Fight(bool agents, int enemies = kEnemies, int bulletsPerFrame = kBulletsPerFrame)
        : engine(BenchOptions()) {
        HeroTemplate::Register();
        CombatContent::RegisterTemplates();
        auto& flowObject = engine::GameObject::Create("GameManager");
        auto& flow = flowObject.AddComponent<GameManager>();
        flow.SetEnabled(false);  // no level file: the fight's level is built below
        auto& view = engine::GameObject::Create("Gameplay");

        engine::GameObject& root = LevelBuilder::Build(Level(enemies), &view.transform());
        root.GetComponent<LevelController>()->BakeNavMesh();
        auto& runner = engine::GameObject::Create("Runner");
        runner.AddComponent<Runner>();

        engine::GameObject* hero = engine::Templates::Instantiate(HeroTemplate::Name, &view.transform());
        CombatContent::DressHero(*hero);
        engine::Transform& bullets = CombatContent::AddCombat(view.transform(), hero);
        auto* player = hero->GetComponent<PlayerController>();
        player->SetEnabled(false);  // no joystick: the hero stands at the centre
        // Every body on, so that every weapon searches each frame.
        for (const HeroBody& body : player->bodies)
            if (engine::GameObject* model = body.character.Get()) model->SetActive(true);
        for (auto* tank : hero->GetComponentsInChildren<TankController>()) tank->aliveTime = 1e9f;
        flow.gameState = GameManager::GameState::S1Playing;
        ShootController::Instance()->StartGame();
        for (auto* enemy : root.GetComponentsInChildren<EnemyNavMesh>()) {
            enemy->targetTransform = runner.transform();
            if (!agents) enemy->navMeshAgent->SetEnabled(false);
        }
        auto& volley = engine::GameObject::Create("Volley").AddComponent<Volley>();
        volley.bullets = bullets;
        volley.perFrame = bulletsPerFrame;
        // Two seconds to get everyone planned, under way and the bullets to their steady count.
        for (int i = 0; i < 120; ++i) engine.Step();
    }
    engine::Engine engine;
};

void Run(benchmark::State& state, bool agents, int enemies = kEnemies, int bulletsPerFrame = kBulletsPerFrame) {
    engine::Log::SetPrinting(false);
    Fight fight(agents, enemies, bulletsPerFrame);
    for (auto _ : state) MeasuredFrame(fight.engine);
    state.counters["enemies"] = static_cast<double>(ShootController::Instance()->enemies.size());
    state.counters["on_fields"] = static_cast<double>(fight.engine.Module<engine::NavMeshWorld>().fieldAgentCount());
}

void BM_CombatStressFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CombatStressFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// The same frame with the enemies' agents switched off: what is left is the game's own per-frame work
/// (enemy steps, weapons' searches, bullets, physics, animation) without the crowd simulation.
void BM_CombatStressFrameWithoutCrowd(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_CombatStressFrameWithoutCrowd)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// The same fight ten times as big: 10,000 enemies on the same ground and 3,000 bullets in flight. It should
/// cost about ten times the frame above, not a hundred.
void BM_CombatStressFrame10000Enemies3000Bullets(benchmark::State& state) {
    Run(state, true, 10 * kEnemies, 10 * kBulletsPerFrame);
}
BENCHMARK(BM_CombatStressFrame10000Enemies3000Bullets)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// One weapon's target search over the 1,000 listed enemies of the fight (none of them in range: the
/// whole list is walked).
void BM_TargetSearch1000(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    Fight fight(false);
    const Vec3 from(500.f, 0.f, 500.f);
    for (auto _ : state) benchmark::DoNotOptimize(ShootController::NearestEnemy(from, 3.f));
}
BENCHMARK(BM_TargetSearch1000)->Unit(benchmark::kMicrosecond);

}  // namespace
