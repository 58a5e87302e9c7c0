#pragma once
// One run of the game from the command line: decides where it runs, sets up a GameSession for that,
// plays its frames until the run ends or a limit is reached, and prints the outcome as the last line
// ("result: ...").
//
// Where it runs: in a window when a display is there and --headless is not given; headless otherwise
// (with no display the bot plays and the run prints its progress). A shipped level file with problems
// is named in a warning and not played: the run stops when the campaign reaches it. --screenshot renders
// its frames off-screen (no display needed), then writes the last one as a PNG. --campaign runs
// headless, level after level (CampaignRun), and ends with its summary line instead; it does not start
// while a shipped level file is broken, as it would reach that level.
//
// Which data folder (DataFolder): --data-dir when given; else the player's own for a window run the
// player plays, and a fresh temporary one, named on the result line, for every other run.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/BrokenLevels.h"
#include "cli/DataFolder.h"
#include "cli/RunLog.h"
#include "cli/RunOptions.h"
#include "cli/RunTrace.h"
#include "content/levels/LevelFile.h"
#include "game/bot/RunDiagnosis.h"

class GameSession;
class RunWatch;

class GameRun {
public:
    /// Frames a headless run without the bot runs when no limit is given.
    static constexpr long long DefaultFrames = 600;
    /// Game time after which a headless run with the bot stops when no limit is given: it plays until
    /// the level ends, and this only guards against a bot that never finishes. [Units: s]
    static constexpr double BotSafetySeconds = 600.0;
    /// Frames a screenshot renders when --frames is not given.
    static constexpr long long DefaultScreenshotFrames = 60;

    GameRun(RunOptions options, std::ostream& out, std::ostream& err);
    /// The process exit code: 0 when the run ended as asked, 1 when the level was failed, the bot did not
    /// finish, the screenshot could not be made or progress could not be saved, 2 on bad input. A
    /// screenshot that was written exits 0 unless the bot failed the level or progress was not saved.
    int Run();

private:
    /// Makes the data folder of the run (DataFolder), names it in the options and opens the run's log
    /// file there; false after one line on standard error when it cannot be made.
    bool UseDataFolder(DataFolder::Owner owner);
    /// Prints the result line `line` (without its line break) and writes it into the log; a fresh data
    /// folder made for this run is named at its end (" data=DIR"). Saves what the profile holds unsaved
    /// first: when progress could not be saved the line says " saved=no" and this gives false.
    bool PrintResultLine(std::string line);
    /// The exit code `code` of a run, made 1 when progress could not be saved.
    static int ExitCode(int code, bool saved) { return saved || code != 0 ? code : 1; }
    /// Frames a headless run may take: --frames and --max-seconds, else BotSafetySeconds when the bot
    /// plays, else DefaultFrames.
    long long FrameLimit(bool botPlays) const;
    /// The result line of a run that `watch` saw end as it says (none: stopped at a limit); what the
    /// hero collected and destroyed is added when the bot played or the level ended. With `explain`, a
    /// bot's run that did not finish first gets the line that says why (RunDiagnosis). False when
    /// progress could not be saved.
    bool PrintResult(const RunWatch& watch, bool botPlayed, bool explain = false);
    /// Whether the run plays another frame: the engine has played fewer than `limit` frames and the level
    /// now played is not a broken shipped file. At a broken one brokenReached_ is set, and the run is to
    /// stop with BrokenLevelReached().
    bool PlaysOn(long long limit);
    /// Prints why the run stops at a broken level and its result line; the exit code.
    int BrokenLevelReached();
    /// Checks the --level-file and keeps it for StartGame; prints its problems and false when broken.
    bool LevelFileIsSound();
    /// Starts the game in `session` at the asked-for level; a --level-file plays as that level.
    void StartGame(GameSession& session);
    /// The designer level of the gameplay scene that ran, or the asked-for level before it loaded.
    int PlayedLevel() const;
    /// Headless frames; `unattended` (no display): the bot plays and progress lines are printed.
    int RunHeadless(bool unattended);
    int RunWindow();
    /// --campaign: the bot plays the shipped levels round after round in one process (CampaignRun).
    int RunCampaign();
    int RunScreenshot();
    /// Prints the result line and returns the exit code of a run that stopped.
    int Stopped();
    /// Prints the result line of a headless run as `watch` saw it end, and returns its exit code;
    /// `botPlayed` counts a bot's run that reached the limit as not finished.
    int Ended(const RunWatch& watch, bool botPlayed);
    void PrintProgress() const;
    /// Opens the --trace file; false after one line on standard error when it cannot be made.
    bool OpenTrace();
    /// What a run notes after each frame: how the level stands (`watch`), why the bot may not finish,
    /// and the trace.
    void Observe(GameSession& session, RunWatch& watch, bool botPlays);

    RunOptions options_;
    /// --data-dir as given; empty: the run's kind chooses.
    std::filesystem::path givenDataDir_;
    /// The temporary data folder made for this run; empty when the run uses a given or the player's.
    std::filesystem::path freshDataDir_;
    std::optional<RunLog> log_;
    /// The --level-file, read and checked.
    std::optional<LevelFile> levelFile_;
    /// The shipped level files with problems, which the run does not play.
    BrokenLevels broken_;
    /// The run came to a level that plays a broken shipped file (PlaysOn).
    bool brokenReached_ = false;
    /// Why a run of the bot did not finish, printed before its result line.
    RunDiagnosis diagnosis_;
    std::optional<RunTrace> trace_;
    std::ostream& out_;
    std::ostream& err_;
};
