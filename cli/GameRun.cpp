/*
 * Plays the game once, in a window, headless, off-screen for pictures or as a campaign, and turns
 * how it went into a last output line and an exit code. Whichever way is chosen, the data folder
 * is made first, because the GameSession built next copies the options that name it. The game is
 * then started in the session, and frames run until a callback or the campaign says stop. The
 * callbacks leave what they saw in a RunWatch and in brokenReached_, which are read once Play has
 * returned. A window that cannot be opened turns the run into a headless one.
 */
#include "cli/GameRun.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/CampaignRun.h"
#include "cli/DataFolder.h"
#include "cli/GameFacts.h"
#include "cli/GameSession.h"
#include "cli/LevelsCommand.h"
#include "cli/RunWords.h"
#include "content/CampaignLevels.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/bot/RunWatch.h"
#include "game/level/GameManager.h"
#include "services/Profile.h"

namespace {

/// Exit code of bad usage or bad input (a data folder that cannot be made, a broken level file).
constexpr int BadUsage = 2;

}  // namespace

// givenDataDir_ is copied from options_, since the parameter has been moved from by then; this
// relies on options_ being declared first. The copy keeps --data-dir as it was given, while
// UseDataFolder overwrites options_.dataDir.
GameRun::GameRun(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), givenDataDir_(options_.dataDir), out_(out), err_(err) {}

// Can run twice: RunWindow asks for the player's folder, then may fall back to RunHeadless, which
// asks for Nobody's. Starting from givenDataDir_ lets the second call choose afresh. With
// options_.dataDir it would take the player's folder for a given one, and the bot would play on
// the player's progress.
bool GameRun::UseDataFolder(DataFolder::Owner owner) {
    DataFolder folder(givenDataDir_, owner);
    std::string error;
    if (!folder.Make(error)) {
        err_ << "pixelhaul: " << error << "\n";
        return false;
    }
    options_.dataDir = folder.path();
    freshDataDir_ = folder.fresh() ? folder.path() : std::filesystem::path();
    log_.reset();
    log_.emplace(folder.path());
    engine::Log::Info("Run: " + GameFacts::VersionLine() + ", data folder " + folder.path().string());
    return true;
}

bool GameRun::PrintResultLine(std::string line) {
    // The run ends here: what is still unsaved, or failed to save before, is tried once more.
    Kembra::Profile* profile = Kembra::Profile::Instance();
    // Without a profile there is nothing to save, which counts as saved. The save comes before the
    // printing because the line reports it, as in "result: stopped level=1 frames=600 saved=no
    // data=/tmp/pixelhaul-a1b2c3".
    const bool saved = !profile || profile->SaveNow();
    if (!saved) line += " saved=no";
    if (!freshDataDir_.empty()) line += " data=" + freshDataDir_.string();
    engine::Log::Info("Run: " + line);
    out_ << line << "\n";
    return saved;
}

long long GameRun::FrameLimit(bool botPlays) const {
    engine::EngineOptions defaults;
    // Rounds up, so that a part of a step still gets its frame: 50.5 steps give 51. The small
    // subtraction keeps rounding errors from adding one: 50.0000001 steps give 50, not 51.
    const auto framesIn = [&](double seconds) {
        return static_cast<long long>(std::ceil(seconds / defaults.fixedDeltaTime - 1e-6));
    };
    // With both limits given the tighter one wins: --frames 100 and a time worth 250 frames give
    // 100.
    if (options_.frames && options_.maxSeconds) return std::min(*options_.frames, framesIn(*options_.maxSeconds));
    if (options_.frames) return *options_.frames;
    if (options_.maxSeconds) return framesIn(*options_.maxSeconds);
    return botPlays ? framesIn(BotSafetySeconds) : DefaultFrames;
}

// Asked before each frame, so a limit of 0 plays none. The limit is tested first: a run that
// reaches it on a broken level ends as an ordinary stopped run, with brokenReached_ still false.
bool GameRun::PlaysOn(long long limit) {
    if (engine::Time::frameCount() >= limit) return false;
    brokenReached_ = !broken_.FileOf(PlayedLevel()).empty();
    return !brokenReached_;
}

int GameRun::BrokenLevelReached() {
    const int level = PlayedLevel();
    const std::string file = broken_.FileOf(level);
    err_ << "pixelhaul: level " << level << " plays " << file
         << ", which has problems; the run stops here (pixelhaul levels check lists them)\n";
    PrintResultLine("result: stopped level=" + std::to_string(level) +
                    " frames=" + std::to_string(engine::Time::frameCount()) + " broken=" + file);
    // Bad input outranks a failed save: the result line may say saved=no, but the code stays 2.
    return BadUsage;
}

// Check writes its findings into local streams, so problems go to standard error just when the
// file is refused, and the summary is dropped.
bool GameRun::LevelFileIsSound() {
    std::ostringstream problems, summary;
    if (LevelsCommand(options_.resourceFolder).Check({options_.levelFile.string()}, problems, summary) != 0) {
        err_ << problems.str() << "pixelhaul: " << options_.levelFile.string()
             << " is not played while it has problems (see the lines above)\n";
        return false;
    }
    // The file is read again to keep its contents. The answer rests on this second read, the one
    // that StartGame plays from.
    levelFile_ = LevelFile::Read(options_.levelFile);
    for (const std::string& line : levelFile_->WarningLines()) err_ << line << "\n";
    return levelFile_->ok();
}

// levelFile_ is filled by LevelFileIsSound, which Run calls before any session exists. Without
// --level the file plays as level 1, and the session gets that number rather than an empty choice.
void GameRun::StartGame(GameSession& session) {
    if (!levelFile_) {
        session.StartGame(options_.level);
        return;
    }
    // The file plays as its level number from the first load on, whatever the profile holds.
    const int level = options_.level.value_or(1);
    broken_.Replace(level);
    session.StartGame(level);
    CampaignLevels::Current().Replace(level, *levelFile_, options_.levelFile.stem().string());
}

// There may be no GameManager yet, for instance when PlaysOn asks before the first frame; the
// asked-for level, or 1, then stands in.
int GameRun::PlayedLevel() const {
    if (GameManager* flow = GameManager::Instance()) return flow->levelPlay;
    return options_.level.value_or(1);
}

// The order of the tests is the order of precedence: --campaign wins over --screenshot, and that
// over --headless. A level file with problems ends the run before any data folder is made.
int GameRun::Run() {
    if (!options_.levelFile.empty() && !LevelFileIsSound()) return BadUsage;
    broken_ = BrokenLevels::Find(options_.resourceFolder, err_);
    if (options_.campaign) return RunCampaign();
    if (!options_.screenshot.empty()) return RunScreenshot();
    if (options_.headless) return RunHeadless(false);
    if (!engine::GameWindow::DisplayAvailable()) {
        err_ << "pixelhaul: no display; running headless; the bot plays\n";
        return RunHeadless(true);
    }
    return RunWindow();
}

int GameRun::Stopped() {
    const bool saved = PrintResultLine("result: stopped level=" + std::to_string(PlayedLevel()) +
                                       " frames=" + std::to_string(engine::Time::frameCount()));
    // Without the bot a stopped run is what was asked for; the bot reaching the limit did not finish.
    return ExitCode(options_.autoplay ? 1 : 0, saved);
}

void GameRun::PrintProgress() const {
    const GameManager* flow = GameManager::Instance();
    out_ << "progress: " << std::fixed << std::setprecision(1) << engine::Time::time() << " s frame "
         << engine::Time::frameCount() << " level " << PlayedLevel() << " "
         << (flow ? RunWords::State(flow->gameState) : "starting") << "\n";
    // std::fixed stays set on a stream, so it is cleared here or later output to out_ would
    // inherit it.
    out_.unsetf(std::ios::floatfield);
}

// No --trace is a success without a trace. On failure trace_ is emptied again, so the tests of
// trace_ elsewhere mean an open trace.
bool GameRun::OpenTrace() {
    if (options_.trace.empty()) return true;
    std::string error;
    trace_.emplace();
    if (trace_->Open(options_.trace, error)) return true;
    err_ << "pixelhaul: " << error << "\n";
    trace_.reset();
    return false;
}

// The watch goes first because the trace records what it has just seen. Without the bot there is
// no goal to record, so the trace gets a null pointer.
void GameRun::Observe(GameSession& session, RunWatch& watch, bool botPlays) {
    watch.Observe();
    if (botPlays) diagnosis_.Observe(session.bot());
    if (trace_) trace_->Record(botPlays ? &session.bot().goal() : nullptr, watch);
}

// The bot plays with --autoplay or when there is no display, but just --autoplay makes reaching
// the limit a failure. An unattended run that hits its limit exits 0 if progress was saved.
int GameRun::RunHeadless(bool unattended) {
    if (!UseDataFolder(DataFolder::Owner::Nobody) || !OpenTrace()) return BadUsage;
    GameSession session(options_);
    std::string error;
    // The result can be ignored: Surface::None opens no window, and Open returns true for it.
    session.Open(GameSession::Surface::None, error);
    StartGame(session);
    RunWatch watch;
    const bool botPlays = options_.autoplay || unattended;
    const long long limit = FrameLimit(botPlays);
    GameSession::FrameSettings& frames = session.frames();
    frames.botPlays = botPlays;
    frames.beforeFrame = [&] { return PlaysOn(limit); };
    // Observes before testing the outcome, so the frame that ends the level is still in the trace.
    // The callbacks refer to locals of this method, which outlive the Play call.
    frames.afterFrame = [&] {
        Observe(session, watch, botPlays);
        if (watch.outcome() != RunWatch::Outcome::None) return false;
        if (unattended && engine::Time::frameCount() % 60 == 0) PrintProgress();
        return true;
    };
    session.Play();
    if (brokenReached_) return BrokenLevelReached();
    return Ended(watch, options_.autoplay);
}

bool GameRun::PrintResult(const RunWatch& watch, bool botPlayed, bool explain) {
    const RunWatch::Outcome outcome = watch.outcome();
    const std::string_view what = RunWords::Outcome(outcome);
    // The trace is closed off with the outcome before anything is printed. The reason, if one is
    // asked for, is printed next, so that the result line stays the last.
    if (trace_) trace_->Finish(std::string(what), watch);
    if (explain && outcome != RunWatch::Outcome::Completed) {
        const std::string why = diagnosis_.Why(outcome);
        engine::Log::Info("Run: " + why);
        out_ << why << "\n";
    }
    std::ostringstream line;
    line << "result: " << what << " level=" << PlayedLevel() << " frames=" << engine::Time::frameCount();
    if (botPlayed || outcome != RunWatch::Outcome::None)
        line << " pixels=" << watch.pixels() << " kills=" << watch.kills();
    return PrintResultLine(line.str());
}

// The level's end, or the limit: without the bot a stopped run is what was asked for; the bot reaching
// the limit did not finish.
int GameRun::Ended(const RunWatch& watch, bool botPlayed) {
    const bool saved = PrintResult(watch, botPlayed, botPlayed);
    // A failed level gives 1 whether or not the save worked; the other two outcomes turn a 0 into
    // 1 when it did not.
    switch (watch.outcome()) {
        case RunWatch::Outcome::Completed:
            return ExitCode(0, saved);
        case RunWatch::Outcome::Failed:
            return 1;
        case RunWatch::Outcome::None:
            break;
    }
    return ExitCode(botPlayed ? 1 : 0, saved);
}

// FirstBroken gives 0 when no level is broken, so level numbers must start at 1 for this test to
// work.
int GameRun::RunCampaign() {
    // Every level is reached: one that plays a broken file would stop the campaign part of the way.
    if (const int level = broken_.FirstBroken()) {
        err_ << "pixelhaul: level " << level << " plays " << broken_.FileOf(level)
             << ", which has problems; the campaign does not start (pixelhaul levels check lists them)\n";
        return BadUsage;
    }
    if (!UseDataFolder(DataFolder::Owner::Nobody)) return BadUsage;
    GameSession session(options_);
    std::string error;
    session.Open(GameSession::Surface::None, error);
    StartGame(session);
    // The bot exists from StartGame on, so this cannot be set earlier.
    session.bot().playOn = true;
    // The limit is the one for a playing bot, even without --autoplay: BotSafetySeconds unless
    // --frames or --max-seconds says otherwise.
    const CampaignRun::Summary summary = CampaignRun(session, options_.rounds, FrameLimit(true), out_).Play();
    if (!summary.stoppedBecause.empty()) err_ << "pixelhaul: the campaign stopped: " << summary.stoppedBecause << "\n";
    const bool saved = PrintResultLine(CampaignRun::SummaryLine(summary));
    return ExitCode(summary.stoppedBecause.empty() ? 0 : 1, saved);
}

int GameRun::RunWindow() {
    // The player's own game keeps the player's progress; the bot playing in the window, or a level file
    // tried out, does not.
    const bool playersGame = !options_.autoplay && options_.levelFile.empty();
    if (!UseDataFolder(playersGame ? DataFolder::Owner::Player : DataFolder::Owner::Nobody)) return BadUsage;
    GameSession session(options_);
    std::string error;
    // A failed Open has not built an engine yet, so RunHeadless can build its own session while
    // this one is still in scope. It also chooses the data folder again, now Nobody's.
    if (!session.Open(GameSession::Surface::Window, error)) {
        err_ << "pixelhaul: " << error << "; running headless, the bot plays\n";
        return RunHeadless(true);
    }
    if (!session.StartRenderer({}, error)) {
        err_ << "pixelhaul: cannot draw in the window: " << error << "\n";
        return 1;
    }
    StartGame(session);
    GameSession::FrameSettings& frames = session.frames();
    frames.botPlays = options_.autoplay;
    // The player's game goes on until the window is closed, or a limit that was asked for.
    frames.beforeFrame = [&] {
        // Window frames last as long as real time says, so seconds are compared with the game
        // clock, not converted to a frame count as in FrameLimit.
        if (options_.maxSeconds && engine::Time::time() >= *options_.maxSeconds) return false;
        return PlaysOn(options_.frames.value_or(std::numeric_limits<long long>::max()));
    };
    session.Play();
    if (brokenReached_) return BrokenLevelReached();
    // No RunWatch is kept here, so the result is "stopped" even if levels were completed, and with
    // --autoplay the exit code is 1.
    return Stopped();
}

int GameRun::RunScreenshot() {
    if (!UseDataFolder(DataFolder::Owner::Nobody) || !OpenTrace()) return BadUsage;
    if (options_.screenshotEvery) {
        std::error_code made;
        // The error code is not looked at, because the folder test below decides: a folder that
        // already exists is as good as a new one.
        std::filesystem::create_directories(options_.screenshot, made);
        if (!std::filesystem::is_directory(options_.screenshot)) {
            err_ << "pixelhaul: --screenshot-every needs --screenshot DIR to be a folder: cannot make "
                 << options_.screenshot.string() << "\n";
            return BadUsage;
        }
    }
    GameSession session(options_);
    std::string error;
    // Antialiased: a picture is worth the software rasteriser's extra time.
    engine::RendererOptions rendererOptions;
    rendererOptions.samples = 4;
    if (!session.Open(GameSession::Surface::OffScreen, error) || !session.StartRenderer(rendererOptions, error)) {
        err_ << "pixelhaul: cannot render the screenshot: " << error << "\n";
        return 1;
    }
    StartGame(session);
    // The picture is of the asked-for frame: the frames go on after the level has ended (its panel shows).
    RunWatch watch;
    const long long frames = options_.frames.value_or(DefaultScreenshotFrames);
    GameSession::FrameSettings& settings = session.frames();
    settings.botPlays = options_.autoplay;
    if (options_.screenshotEvery) {
        settings.captureEvery = *options_.screenshotEvery;
        settings.captureFolder = options_.screenshot;
    }
    settings.beforeFrame = [&] { return PlaysOn(frames); };
    // Returns true whatever the watch saw; the outcome is used later for the result line and exit
    // code.
    settings.afterFrame = [&] {
        Observe(session, watch, options_.autoplay);
        return true;
    };
    session.Play();
    if (brokenReached_) return BrokenLevelReached();
    // A picture that could not be written ends Play early, and this is how that differs from
    // reaching the frame limit.
    if (!session.captureError().empty()) {
        err_ << "pixelhaul: " << session.captureError() << "\n";
        return 1;
    }
    if (options_.screenshotEvery) {
        out_ << "screenshots: " << options_.screenshot.string() << " every " << *options_.screenshotEvery << " frames, "
             << options_.windowWidth << "x" << options_.windowHeight << "\n";
        // The frames asked for ran out: only a failed level needs saying why.
        const bool saved = PrintResult(watch, options_.autoplay, watch.outcome() == RunWatch::Outcome::Failed);
        return ExitCode(options_.autoplay && watch.outcome() == RunWatch::Outcome::Failed ? 1 : 0, saved);
    }
    // Reads the last frame drawn, so it must happen while the session, which owns the renderer, is
    // alive.
    if (!session.renderer()->ReadFrame().Save(options_.screenshot)) {
        err_ << "pixelhaul: cannot write the screenshot to " << options_.screenshot.string() << "\n";
        return 1;
    }
    out_ << "screenshot: " << options_.screenshot.string() << " " << options_.windowWidth << "x"
         << options_.windowHeight << "\n";
    const bool saved = PrintResult(watch, options_.autoplay);
    // The picture was asked for and is written; only the bot failing the level, or progress that could
    // not be saved, is a failed run.
    return ExitCode(options_.autoplay && watch.outcome() == RunWatch::Outcome::Failed ? 1 : 0, saved);
}
