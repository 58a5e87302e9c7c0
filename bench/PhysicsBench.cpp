// Frame cost of the physics step with many trigger colliders that game code moves every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Ref.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// At 2000 the grid is ceil(sqrt(2000)) = 45 wide: 44 full rows and a last row of 20.
constexpr int kTriggers = 2000;
/// Grid spacing and sway of the triggers: neighbours drift in and out of each other. [Units: wu]
constexpr float kSpacing = 2.f;
// Applied to x and z separately, so two neighbours swinging towards each other close their gap
// from 2 to 2 - 2 * 0.6 = 0.8 wu.
constexpr float kSway = 0.6f;

/// Counts the trigger enters it hears.
struct EnterCounter : Behaviour {
    long long enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

void BM_PhysicsStep2000MovingTriggers(benchmark::State& state) {
    Log::SetPrinting(false);
    EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench";
    Engine engine(options);

    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kTriggers))));
    std::vector<Ref<Transform>> movers;
    std::vector<Vec3> homes;
    std::vector<Ref<EnterCounter>> counters;
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& o = GameObject::Create("trigger");
        Vec3 home{static_cast<float>(i % side) * kSpacing, 0.f, static_cast<float>(i / side) * kSpacing};
        o.transform().SetPosition(home);
        // Spheres and boxes alternate by index. Because the side of 45 is odd, the next trigger
        // along a row and the one a row further on both have the other shape.
        Collider& c = (i % 2 == 0) ? static_cast<Collider&>(o.AddComponent<SphereCollider>(0.5f))
                                   : static_cast<Collider&>(o.AddComponent<BoxCollider>(Vec3(0.9f)));
        c.isTrigger = true;
        // One trigger in ten listens, 200 in all, which keeps the callbacks a small part of the
        // frame. As i is even here, the listeners are all spheres.
        if (i % 10 == 0) counters.emplace_back(o.AddComponent<EnterCounter>());
        movers.emplace_back(o.transform());
        homes.push_back(home);
    }
    // One frame before timing starts, so that first-frame work on the new objects stays out of the
    // measurement.
    engine.Step();

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // The 0.7 offset per index keeps neighbours out of step; without it the whole grid
            // would move as one and no pair would change.
            float phase = static_cast<float>(frame) * 0.05f + static_cast<float>(i) * 0.7f;
            // Each position is worked out from its home, never from the last position, so the grid
            // cannot drift apart however long the run is.
            movers[i]->SetPosition(homes[i] + Vec3{std::sin(phase), 0.f, std::cos(phase * 1.3f)} * kSway);
        }
        engine.Step();
    }

    long long enters = 0;
    for (auto& c : counters)
        if (c) enters += c->enters;
    state.counters["colliders"] = static_cast<double>(engine.Module<PhysicsWorld>().colliderCount());
    state.counters["pairs"] = static_cast<double>(engine.Module<PhysicsWorld>().triggerPairCount());
    // Scales the one-in-ten sample back up to all triggers, then averages over the frames; max
    // keeps the divisor from being zero.
    state.counters["enters_per_frame"] =
        benchmark::Counter(static_cast<double>(enters) * 10.0 / static_cast<double>(std::max(frame, 1)));
}
BENCHMARK(BM_PhysicsStep2000MovingTriggers)->Unit(benchmark::kMillisecond);

}  // namespace
