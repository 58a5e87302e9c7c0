// Cost of keeping the profile on disk: one whole save (dirty record to renamed file) and one load.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/GameFolders.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/Profile.h"
#include "services/SaveFile.h"

using Kembra::Profile;
using Kembra::SaveFile;

namespace {

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench-profile";
    GameFolders::AddTo(o);
    return o;
}

/// One changed value and the frame that saves it; the frame itself costs microseconds.
void BM_ProfileSave(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    engine::Engine engine(BenchOptions());
    Profile& profile = *Profile::Instance();
    engine.Step();
    int coins = 0;
    for (auto _ : state) {
        profile.SetCoinAmount(++coins);
        engine.Step();
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond);

/// Reading, decrypting and parsing the save file, as the profile does when it is first asked for.
void BM_ProfileLoad(benchmark::State& state) {
    const auto file = SaveFile::In(BenchOptions().dataFolder);
    Profile::UserData record;
    record.skins = {"Humanoid", "Boy", "Girl"};
    record.firstTime = "03/14/2026 09:26:53";
    SaveFile::Write(file, record);
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Read(file));
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
