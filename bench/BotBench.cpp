// The bot playing each shipped level headless from the boot scene to the level's end (at most 300
// simulated seconds), as the campaign test runs it. Counters: simulated frames, simulated frames per
// second of wall time ("fps"), and how many times faster than real time that is at 60 frames a second
// ("realtime"); "completed" is 1 when the bot finished the level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/GameFolders.h"
#include "cli/GameSession.h"
#include "content/levels/LevelFolder.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/bot/RunWatch.h"

namespace {

constexpr long long FrameLimit = 300 * 60;

int ShippedLevels() { return static_cast<int>(LevelFolder(GameFolders::Resources() / "Levels").files().size()); }

void BM_BotPlaysLevel(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    const int level = static_cast<int>(state.range(0));
    long long frames = 0;
    bool completed = false;
    for (auto _ : state) {
        RunOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "pixelhaul-bench-bot";
        options.resourceFolder = GameFolders::Resources();
        options.soundFolder = GameFolders::Sounds();
        GameSession session(options);
        std::string error;
        session.Open(GameSession::Surface::None, error);
        session.StartGame(level);
        RunWatch watch;
        GameSession::FrameSettings& settings = session.frames();
        settings.botPlays = true;
        settings.beforeFrame = [] { return engine::Time::frameCount() < FrameLimit; };
        settings.afterFrame = [&] {
            watch.Observe();
            return watch.outcome() == RunWatch::Outcome::None;
        };
        session.Play();
        frames += engine::Time::frameCount();
        completed = watch.outcome() == RunWatch::Outcome::Completed;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["completed"] = completed ? 1.0 : 0.0;
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, ShippedLevels())->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
