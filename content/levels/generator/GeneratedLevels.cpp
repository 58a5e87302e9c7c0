/*
 * Supplies generated levels from a background job, the cache or, failing both, generation on the
 * spot. Prepare starts a job ahead of need, and Take collects it or falls back. The mutex guards
 * the job table, while the jobs themselves work on a copy of the cache and never lock it.
 */
#include "content/levels/generator/GeneratedLevels.h"

#include <utility>

#include "app/Implementation.h"
#include "content/levels/generator/LevelForge.h"
#include "content/levels/generator/LevelGenerator.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

GeneratedLevels::GeneratedLevels() : cache_(engine::Application::persistentDataPath() / "levels") {}

// Jobs use the prover through a plain pointer, so they must end before this object goes.
GeneratedLevels::~GeneratedLevels() { Wait(); }

void GeneratedLevels::Wait() {
    // Waiting with the lock held cannot deadlock, since Make does not take it.
    std::lock_guard lock(mutex_);
    for (auto& [number, job] : jobs_)
        if (job.valid()) job.wait();
}

GeneratedLevels& GeneratedLevels::Current() { return engine::Engine::Current().Module<GeneratedLevels>(); }

std::optional<LevelDescription> GeneratedLevels::Make(LevelCache cache, int number, ILevelProver* prover) {
    LevelForge::Result made = LevelForge::Make(number, LevelGenerator::DefaultSeed, *prover);
    // An unproven level is neither stored nor returned.
    if (!made.proven) return std::nullopt;
    cache.Store(number, made.text);
    return std::move(made.level);
}

void GeneratedLevels::Prepare(int number) {
    if (!Kembra::Implementation<ILevelProver>::IsRegistered()) return;
    std::lock_guard lock(mutex_);
    // A finished job stays in the table until Take removes it, so repeated calls for one number
    // start a single job.
    if (jobs_.contains(number)) return;
    // Checking the cache is a generation and a comparison: quick enough for the main thread, and a
    // damaged entry is then made again at once.
    bool damaged = false;
    if (cache_.Find(number, LevelGenerator::DefaultSeed, &damaged)) return;
    if (damaged)
        engine::Log::Warning("Levels: the cached level " + std::to_string(number) + " was damaged; making it again");
    // The prover is taken here, on the main thread, where it is registered.
    jobs_.emplace(number, std::async(std::launch::async, &GeneratedLevels::Make, cache_, number,
                                     &Kembra::Implementation<ILevelProver>::Get()));
}

std::optional<LevelDescription> GeneratedLevels::Take(int number) {
    lastSource_ = Source::None;
    std::future<std::optional<LevelDescription>> job;
    {
        std::lock_guard lock(mutex_);
        auto found = jobs_.find(number);
        if (found != jobs_.end()) {
            // The future leaves the table under the lock, but its result is awaited outside it, so
            // a long wait does not hold up Prepare.
            job = std::move(found->second);
            jobs_.erase(found);
        }
    }
    if (job.valid()) {
        // Blocks until the worker is done. Its answer is final for this call: if it made nothing,
        // neither the cache nor a second attempt follows.
        std::optional<LevelDescription> level = job.get();
        if (level) lastSource_ = Source::Worker;
        return level;
    }
    bool damaged = false;
    if (std::optional<LevelDescription> cached = cache_.Find(number, LevelGenerator::DefaultSeed, &damaged)) {
        lastSource_ = Source::Cache;
        return cached;
    }
    if (damaged)
        engine::Log::Warning("Levels: the cached level " + std::to_string(number) + " was damaged; making it again");
    if (!Kembra::Implementation<ILevelProver>::IsRegistered()) return std::nullopt;
    // The caller waits here for the whole generation and proof, which an earlier Prepare avoids.
    std::optional<LevelDescription> made = Make(cache_, number, &Kembra::Implementation<ILevelProver>::Get());
    if (made) lastSource_ = Source::MadeNow;
    return made;
}
