// Navigation costs: baking a 100 x 100 level, and one engine frame with 300 agents chasing a moving
// target over it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/NavMeshWorld.h"
#include "engine/Primitive.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

constexpr float kLevelSize = 100.f;
constexpr int kAgents = 300;

EngineOptions BenchOptions() {
    EngineOptions o;
    o.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench";
    return o;
}

void StaticBox(GameObject& level, Vec3 centre, Vec3 size, float yawDegrees = 0.f) {
    GameObject& box = GameObject::Create("box");
    box.transform().SetParent(&level.transform());
    box.transform().SetPosition(centre);
    box.transform().SetEulerAngles({0.f, yawDegrees, 0.f});
    box.AddComponent<Primitive>(Primitive::Shape::Box, size).navigationStatic = true;
}

/// A 100 x 100 floor with a few dozen walls 2 wu high, some of them turned.
NavMeshSurface& BuildLevel() {
    GameObject& level = GameObject::Create("level");
    StaticBox(level, {0.f, -0.5f, 0.f}, {kLevelSize, 1.f, kLevelSize});
    const float cell = kLevelSize / 8.f;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if ((i + j) % 2 != 0) continue;
            const Vec3 centre(-kLevelSize / 2.f + cell * (static_cast<float>(i) + 0.5f), 1.f,
                              -kLevelSize / 2.f + cell * (static_cast<float>(j) + 0.5f));
            const float yaw = static_cast<float>((i * 3 + j) % 4) * 45.f;
            StaticBox(level, centre, {1.f, 2.f, 7.f}, yaw);
        }
    }
    return level.AddComponent<NavMeshSurface>();
}

/// Goes round a circle of 30 wu at 4 wu/s.
struct Runner : Behaviour {
    void Update() override {
        const float angle = static_cast<float>(Time::time()) * 4.f / 30.f;
        transform().SetPosition({30.f * std::cos(angle), 0.f, 30.f * std::sin(angle)});
    }
};

/// Asks its agent for the runner's position every `every` frames (staggered, as a game spreads work).
struct Chaser : Behaviour {
    Chaser(Ref<Transform> target, int every, int phase) : target_(target), every_(every), phase_(phase) {}
    void Update() override {
        if ((Time::frameCount() + phase_) % every_ != 0 || !target_) return;
        GetComponent<NavMeshAgent>()->SetDestination(target_->position());
    }

private:
    Ref<Transform> target_;
    int every_;
    int phase_;
};

void BM_NavMeshBake100x100(benchmark::State& state) {
    Log::SetPrinting(false);
    Engine engine(BenchOptions());
    NavMeshSurface& surface = BuildLevel();
    for (auto _ : state) benchmark::DoNotOptimize(surface.BuildNavMesh());
    state.counters["polygons"] = static_cast<double>(engine.Module<NavMeshWorld>().polygonCount());
}
BENCHMARK(BM_NavMeshBake100x100)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_Navigation300AgentsChasing(benchmark::State& state) {
    Log::SetPrinting(false);
    Engine engine(BenchOptions());
    BuildLevel().BuildNavMesh();
    GameObject& runner = GameObject::Create("runner");
    runner.AddComponent<Runner>();
    Random random(7);
    const int every = static_cast<int>(state.range(0));
    std::vector<Ref<Transform>> chasers;
    for (int i = 0; i < kAgents; ++i) {
        GameObject& o = GameObject::Create("chaser");
        o.transform().SetPosition({random.NextRange(-48.f, 48.f), 0.f, random.NextRange(-48.f, 48.f)});
        NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
        agent.speed = 3.f + random.NextRange(0.f, 2.f);
        agent.stoppingDistance = 1.f;
        o.AddComponent<Chaser>(Ref<Transform>(runner.transform()), every, i);
        chasers.emplace_back(o.transform());
    }
    // Two seconds to get everyone planned and under way.
    for (int i = 0; i < 120; ++i) engine.Step();
    for (auto _ : state) engine.Step();
    // How far behind the chasers are when the run ends (they crowd round the runner after a while).
    double distance = 0.0;
    for (const Ref<Transform>& t : chasers) distance += glm::distance(t->position(), runner.transform().position());
    state.counters["mean_distance_wu"] = distance / kAgents;
    state.counters["seconds_run"] = Time::time();
}
BENCHMARK(BM_Navigation300AgentsChasing)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
