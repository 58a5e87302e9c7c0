#pragma once
// One run of the game from the command line: makes the engine, steps it until the run ends or a limit
// is reached, and prints the outcome as the last line ("result: ...").
#include <iosfwd>

#include "cli/RunOptions.h"

class GameRun {
public:
    /// Frames run when no limit is given and nothing else ends the run.
    static constexpr long long DefaultFrames = 600;

    GameRun(RunOptions options, std::ostream& out, std::ostream& err);
    /// The process exit code: 0 when the run ended as asked, 1 when the level was failed or the bot did
    /// not finish, 2 on bad input.
    int Run();

private:
    long long FrameLimit() const;
    /// Checks every shipped level file; prints their problems and false when one is broken.
    bool LevelsAreSound() const;
    /// The designer level of the gameplay scene that ran, or the asked-for level before it loaded.
    int PlayedLevel() const;

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};
