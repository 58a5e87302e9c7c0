// Frame-loop costs of the engine core: per behaviour, per tween and per routine.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Objects in each benchmark, and the divisor behind each per-item figure; the loops rely on this
// number staying constant while they are timed.
constexpr int kCount = 10000;

EngineOptions BenchOptions() {
    EngineOptions o;
    o.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench";
    return o;
}

struct Empty : Behaviour {
    void Update() override {}
};

/// Waits one frame at a time, for ever.
struct Waiter : Behaviour {
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        // Never returns, so each routine is still there to be resumed on every timed frame.
        for (;;) co_await NextFrame();
    }
};

void BM_FrameLoopPerBehaviour(benchmark::State& state) {
    Log::SetPrinting(false);
    Engine engine(BenchOptions());
    for (int i = 0; i < kCount; ++i) GameObject::Create("b").AddComponent<Empty>();
    // Stepped once untimed, to keep first-frame work out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
    // A rate divides the count by the elapsed seconds and kInvert turns it over, so the value is
    // seconds per behaviour, whatever the name says. For example, 100 steps in 0.05 s make
    // 1,000,000 items and 5e-8 s each, which is 50 ns.
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopPerBehaviour)->Unit(benchmark::kMicrosecond);

void BM_FrameCostPerTween(benchmark::State& state) {
    Log::SetPrinting(false);
    Engine engine(BenchOptions());
    for (int i = 0; i < kCount; ++i) {
        GameObject& o = GameObject::Create("t");
        // Looping without end keeps the tweens alive: each lasts one second, and without it later
        // steps would time an engine with nothing left to move.
        Tween::MoveLocal(o.transform(), Vec3{1.f, 2.f, 3.f}, 1.f).SetLoops(-1).SetEase(Ease::OutBack);
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameCostPerTween)->Unit(benchmark::kMicrosecond);

void BM_ResumeRoutines(benchmark::State& state) {
    Log::SetPrinting(false);
    Engine engine(BenchOptions());
    for (int i = 0; i < kCount; ++i) GameObject::Create("r").AddComponent<Waiter>();
    // Start launches the routines, so this untimed step leaves only resumptions for the loop
    // below.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
