// Making one generated level of the campaign: generate, check and prove (the bot plays it headless in
// this process), for every level from 13 to 60 of the default seed (what `levels generate --from 13
// --count 48` makes), pinned to one core as a player's
// phone would give the worker. Counters: the median and the worst wall time per level (with the worst
// level's number), the share of that time spent in the bot's headless runs ("proof_share") and in the
// bot's own looking and steering within them ("bot_share"), and how many variants were tried.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/GameFolders.h"
#include "cli/BotProof.h"
#include "content/levels/generator/LevelForge.h"
#include "content/levels/generator/LevelGenerator.h"
#include "engine/Log.h"

namespace {

constexpr int FirstLevel = 13;
constexpr int LastLevel = 60;

/// Keeps this thread on the first core it may run on.
void PinToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        return;
    }
}

void BM_GenerateAndProveLevel(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    PinToOneCore();
    std::vector<double> seconds;
    double total = 0.0, runs = 0.0, ticks = 0.0;
    int variants = 0, worstLevel = 0, unproven = 0;
    for (auto _ : state) {
        seconds.clear();
        BotProof prover(GameFolders::Resources(), GameFolders::Sounds());
        for (int number = FirstLevel; number <= LastLevel; ++number) {
            const auto start = std::chrono::steady_clock::now();
            const LevelForge::Result made = LevelForge::Make(number, LevelGenerator::DefaultSeed, prover);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds.empty() || took > *std::max_element(seconds.begin(), seconds.end())) worstLevel = number;
            seconds.push_back(took);
            variants += made.variant + 1;
            if (!made.proven) ++unproven;
        }
        total = 0.0;
        for (double s : seconds) total += s;
        runs = prover.runSeconds();
        ticks = prover.tickSeconds();
    }
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    state.counters["median_s"] = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    state.counters["worst_s"] = sorted.back();
    state.counters["worst_level"] = worstLevel;
    state.counters["mean_s"] = total / static_cast<double>(n);
    state.counters["proof_share"] = runs / total;
    state.counters["bot_share"] = ticks / total;
    state.counters["variants"] = variants;
    state.counters["unproven"] = unproven;
}
BENCHMARK(BM_GenerateAndProveLevel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
