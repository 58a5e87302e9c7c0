#pragma once
// The generator's proof in this process: the bot plays a level headless from the boot scene, as
// `--headless --autoplay` does, in a fresh temporary data folder, and the level is proven when the bot
// reaches the finish within ILevelProver::TimeBound of game time. A bot that has stood in one place
// for StuckFor ends the run early: it is not going to finish. Needs no engine running: it makes its
// own, so it serves the command line and tests, never a game in progress.
#include <filesystem>

#include "content/levels/generator/ILevelProver.h"

class BotProof : public ILevelProver {
public:
    /// The hero within a unit of one place this long ends a run as stuck. [Units: s]
    static constexpr double StuckFor = 30.0;

    /// The game's resource and sound folders (ContentFolders).
    BotProof(std::filesystem::path resourceFolder, std::filesystem::path soundFolder);
    LevelVerdict Prove(const LevelDescription& level, int number) override;

    /// Wall-clock seconds the proofs of this prover took: the whole headless runs, and within them the
    /// bot's own looking and steering (Bot::Tick), for the benchmark.
    double runSeconds() const { return runSeconds_; }
    double tickSeconds() const { return tickSeconds_; }

private:
    std::filesystem::path resourceFolder_;
    std::filesystem::path soundFolder_;
    double runSeconds_ = 0.0;
    double tickSeconds_ = 0.0;
};
