#pragma once
// The generator's proof for a game in progress: `pixelhaul levels prove FILE` in a child process runs
// the same headless bot (BotProof) as the command line does. An engine is one per process (the static
// accessors, the object table and the framework's services reach the current one), so a level cannot be
// played beside the player's own game in this process; the child keeps the two apart, and the worker
// thread that waits for it keeps the player's frames running.
#include <filesystem>

#include "content/levels/generator/ILevelProver.h"

class ProcessLevelProver : public ILevelProver {
public:
    /// `executable`: the game's own (Executable()); `resourceFolder`: the resources it is to read.
    ProcessLevelProver(std::filesystem::path executable, std::filesystem::path resourceFolder);
    LevelVerdict Prove(const LevelDescription& level, int number) override;

    /// This process's executable (/proc/self/exe).
    static std::filesystem::path Executable();
    /// The verdict in the output of `levels prove` for one file: its "bot:" line and result line.
    static LevelVerdict Read(const std::string& output);

private:
    std::filesystem::path executable_;
    std::filesystem::path resourceFolder_;
};
