#pragma once
// The campaign's levels past the hand-built ones, for the engine that plays them: level N is the
// proven generated level N of the default seed. While the player plays level N - 1, a worker thread
// makes and proves level N (Prepare) and keeps it in the data folder's level cache; taking it (Take)
// then costs nothing, and a later run finds it in the cache. The proof runs through the registered
// ILevelProver; with none registered nothing is generated.
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>

#include "content/levels/LevelDescription.h"
#include "content/levels/generator/ILevelProver.h"
#include "content/levels/generator/LevelCache.h"
#include "engine/EngineModule.h"

class GeneratedLevels : public engine::EngineModule {
public:
    /// Where a level that Take gave came from.
    enum class Source { None, Cache, Worker, MadeNow };

    /// The cache lives in the current engine's data folder, under "levels/".
    GeneratedLevels();
    /// Waits for the worker to finish the level it is making.
    ~GeneratedLevels() override;
    /// The current engine's.
    static GeneratedLevels& Current();

    /// Starts making level `number` on a worker thread, unless it is cached, being made, or no prover
    /// is registered.
    void Prepare(int number);
    /// Proven level `number`: from the cache, from the worker (waiting for it if it is not done), or
    /// made now. None when no prover is registered or no variant passed.
    std::optional<LevelDescription> Take(int number);
    /// Blocks until the worker has finished every level it was asked for. Whoever registered the prover
    /// calls it before the prover goes away, if the engine outlives the prover.
    void Wait();
    /// Where the level of the last Take came from.
    Source lastSource() const { return lastSource_; }
    const LevelCache& cache() const { return cache_; }

private:
    /// Makes, proves with `prover` and stores level `number`; runs on the worker or the caller.
    static std::optional<LevelDescription> Make(LevelCache cache, int number, ILevelProver* prover);

    LevelCache cache_;
    std::mutex mutex_;
    std::map<int, std::future<std::optional<LevelDescription>>> jobs_;
    Source lastSource_ = Source::None;
};
