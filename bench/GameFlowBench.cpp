// Cost of the game's scene flow, headless: from a fresh engine to the gameplay scene's first frame, and
// from the result panel's play button to the first frame of the reloaded scene (navigation bakes
// included).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "backends/AnalyticsBackend.h"
#include "bench/GameFolders.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/level/GameManager.h"

namespace {

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench-flow";
    GameFolders::AddTo(o);
    return o;
}

void StepOnce(engine::Engine& engine) {
    backends::AnalyticsBackend::Instance().WaitUntilIdle();
    engine.Step();
}

/// Steps until a gameplay manager other than `previous` has run its first frame; the frames taken.
int StepUntilGameplayRuns(engine::Engine& engine, const GameManager* previous) {
    int frames = 0;
    while (frames < 600) {
        StepOnce(engine);
        ++frames;
        const GameManager* flow = GameManager::Instance();
        if (flow && flow != previous && flow->levelInstance) return frames;
    }
    return frames;
}

void BM_StartToGameplayFirstFrame(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    int frames = 0;
    for (auto _ : state) {
        engine::Engine engine(BenchOptions());
        BootScene::Register();
        GameplayScene::Register(1);
        engine::SceneLoader::LoadSingle(BootScene::Name);
        frames = StepUntilGameplayRuns(engine, nullptr);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToGameplayFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PlayAgainToFirstFrame(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    engine::Engine engine(BenchOptions());
    BootScene::Register();
    GameplayScene::Register(2);
    engine::SceneLoader::LoadSingle(BootScene::Name);
    StepUntilGameplayRuns(engine, nullptr);
    int frames = 0;
    for (auto _ : state) {
        GameManager* current = GameManager::Instance();
        current->PlayAgain();
        frames = StepUntilGameplayRuns(engine, current);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_PlayAgainToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
