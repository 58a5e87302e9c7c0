#pragma once
// One run of the game from the command line: decides where it runs, sets up a GameSession for that,
// steps the engine until the run ends or a limit is reached, and prints the outcome as the last line
// ("result: ...").
//
// Where it runs: in a window when a display is there and --headless is not given; headless otherwise
// (with no display the bot plays and the run prints its progress). --screenshot renders
// its frames off-screen (no display needed), then writes the last one as a PNG.
#include <iosfwd>

#include "cli/RunOptions.h"

class RunWatch;

class GameRun {
public:
    /// Frames run when no limit is given and nothing else ends the run (headless runs).
    static constexpr long long DefaultFrames = 600;
    /// Frames a screenshot renders when --frames is not given.
    static constexpr long long DefaultScreenshotFrames = 60;

    GameRun(RunOptions options, std::ostream& out, std::ostream& err);
    /// The process exit code: 0 when the run ended as asked, 1 when the level was failed, the bot did not
    /// finish or the screenshot could not be made, 2 on bad input.
    int Run();

private:
    long long FrameLimit() const;
    /// Checks every shipped level file; prints their problems and false when one is broken.
    bool LevelsAreSound() const;
    /// The designer level of the gameplay scene that ran, or the asked-for level before it loaded.
    int PlayedLevel() const;
    /// Headless frames; `unattended` (no display): the bot plays and progress lines are printed.
    int RunHeadless(bool unattended);
    int RunWindow();
    int RunScreenshot();
    /// Prints the result line and returns the exit code of a run that stopped.
    int Stopped();
    /// Prints the result line of a headless run as `watch` saw it end, and returns its exit code.
    int Ended(const RunWatch& watch);
    void PrintProgress() const;

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};
