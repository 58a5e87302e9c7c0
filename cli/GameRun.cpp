#include "cli/GameRun.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "backends/GamepadRumble.h"
#include "backends/StandIns.h"
#include "cli/GameFacts.h"
#include "cli/LevelsCommand.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/DeveloperTools.h"
#include "engine/FramePacer.h"
#include "engine/GameWindow.h"
#include "engine/Renderer.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/bot/Bot.h"
#include "game/bot/RunWatch.h"
#include "game/level/GameManager.h"

namespace {

/// Longest frame a windowed run lets the game see, so that a stall (a dragged window) is no jump.
constexpr double kLongestFrame = 0.1;

const char* StateName(GameManager::GameState state) {
    switch (state) {
        case GameManager::GameState::S0Loading:
            return "loading";
        case GameManager::GameState::S1Playing:
            return "playing";
        case GameManager::GameState::S2GamePause:
            return "over";
        case GameManager::GameState::S3ChangeWeapon:
            return "changing weapon";
    }
    return "?";
}

/// Sends the stand-ins' vibrations to the window's gamepad while one is connected.
void InstallRumble(engine::GameWindow* window, bool connected) {
    if (connected)
        backends::GamepadRumble::SetOutput([window](float strength, int ms) { return window->Rumble(strength, ms); });
    else
        backends::GamepadRumble::SetOutput({});
}

}  // namespace

GameRun::GameRun(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

long long GameRun::FrameLimit() const {
    engine::EngineOptions defaults;
    long long bySeconds = options_.maxSeconds
                              ? static_cast<long long>(std::ceil(*options_.maxSeconds / defaults.fixedDeltaTime - 1e-6))
                              : DefaultFrames;
    if (options_.frames && options_.maxSeconds) return std::min(*options_.frames, bySeconds);
    if (options_.frames) return *options_.frames;
    return bySeconds;
}

bool GameRun::LevelsAreSound() const {
    std::ostringstream problems, summary;
    if (LevelsCommand(std::filesystem::path()).Check({}, problems, summary) == 0) return true;
    err_ << problems.str() << "pixelhaul: the game does not start while a level file is broken (see the lines above)\n";
    return false;
}

int GameRun::PlayedLevel() const {
    if (GameManager* flow = GameManager::Instance()) return flow->levelPlay;
    return options_.level.value_or(1);
}

engine::EngineOptions GameRun::EngineOptionsFor(bool headless) const {
    engine::EngineOptions engineOptions;
    engineOptions.headless = headless;
    engineOptions.applicationName = GameFacts::ApplicationName;
    engineOptions.dataFolder = options_.dataDir;
    engineOptions.resourceFolder = GameFacts::ResourceFolder();
    engineOptions.soundFolder = GameFacts::SoundFolder();
    engineOptions.seed = options_.seed;
    return engineOptions;
}

void GameRun::StartGame(std::optional<int> level) {
    BootScene::Register();
    GameplayScene::Register(level);
    engine::SceneLoader::LoadSingle(BootScene::Name);
}

int GameRun::Run() {
    if (!LevelsAreSound()) return 2;
    if (!options_.screenshot.empty()) return RunScreenshot();
    if (options_.headless) return RunHeadless(false);
    if (!engine::GameWindow::DisplayAvailable()) {
        err_ << "pixelhaul: no display; running headless; the bot plays\n";
        return RunHeadless(true);
    }
    return RunWindow();
}

int GameRun::Stopped() {
    out_ << "result: stopped level=" << PlayedLevel() << " frames=" << engine::Time::frameCount() << "\n";
    // Without the bot a stopped run is what was asked for; the bot reaching the limit did not finish.
    return options_.autoplay ? 1 : 0;
}

void GameRun::PrintProgress() const {
    const GameManager* flow = GameManager::Instance();
    out_ << "progress: " << std::fixed << std::setprecision(1) << engine::Time::time() << " s frame "
         << engine::Time::frameCount() << " level " << PlayedLevel() << " "
         << (flow ? StateName(flow->gameState) : "starting") << "\n";
    out_.unsetf(std::ios::floatfield);
}

int GameRun::RunHeadless(bool unattended) {
    engine::Engine engine(EngineOptionsFor(true));
    StartGame(options_.level);
    Bot bot;
    RunWatch watch;
    const long long limit = FrameLimit();
    for (long long frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
        // Simulated frames outrun real time: let the back ends' workers finish what they were asked, so a
        // headless run plays the same frames whatever the machine's speed.
        backends::StandIns::WaitUntilIdle();
        if (options_.autoplay || unattended) bot.Tick();
        engine.Step();
        watch.Observe();
        if (watch.outcome() != RunWatch::Outcome::None) break;
        if (unattended && engine::Time::frameCount() % 60 == 0) PrintProgress();
    }
    return Ended(watch);
}

// The level's end, or the limit; the bot's runs also say what the hero collected and destroyed.
int GameRun::Ended(const RunWatch& watch) {
    if (watch.outcome() == RunWatch::Outcome::None && !options_.autoplay) return Stopped();
    const bool completed = watch.outcome() == RunWatch::Outcome::Completed;
    const char* what = completed ? "completed" : watch.outcome() == RunWatch::Outcome::Failed ? "failed" : "stopped";
    out_ << "result: " << what << " level=" << PlayedLevel() << " frames=" << engine::Time::frameCount()
         << " pixels=" << watch.pixels() << " kills=" << watch.kills() << "\n";
    return completed ? 0 : 1;
}

int GameRun::RunWindow() {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.title = GameFacts::WindowTitle;
    windowOptions.width = options_.windowWidth;
    windowOptions.height = options_.windowHeight;
    auto window = engine::GameWindow::Open(windowOptions, error);
    if (!window) {
        err_ << "pixelhaul: " << error << "; running headless, the bot plays\n";
        return RunHeadless(true);
    }
    engine::Engine engine(EngineOptionsFor(false));
    engine::Screen::SetSize(window->width(), window->height());
    std::shared_ptr<engine::Renderer> renderer = engine::Renderer::Create({}, error);
    if (!renderer) {
        err_ << "pixelhaul: cannot draw in the window: " << error << "\n";
        return 1;
    }
    engine::Renderer::Attach(renderer);
    StartGame(options_.level);
    engine::DeveloperTools tools(*renderer, window.get());
    engine::FramePacer pacer;
    Bot bot;
    bool rumbleInstalled = false;
    while (!engine::Application::quitRequested()) {
        if (options_.frames && engine::Time::frameCount() >= *options_.frames) break;
        if (options_.maxSeconds && engine::Time::time() >= *options_.maxSeconds) break;
        const double seconds = pacer.Wait(engine::Time::targetFrameRate());
        window->PumpEvents();
        if (window->hasGamepad() != rumbleInstalled)
            InstallRumble(window.get(), rumbleInstalled = window->hasGamepad());
        engine.Step(static_cast<float>(std::min(seconds, kLongestFrame)));
        tools.AfterFrame();
        if (options_.autoplay) bot.Tick();
        window->Swap();
    }
    InstallRumble(window.get(), false);
    return Stopped();
}

int GameRun::RunScreenshot() {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.title = GameFacts::WindowTitle;
    windowOptions.width = options_.windowWidth;
    windowOptions.height = options_.windowHeight;
    windowOptions.visible = false;
    windowOptions.offscreen = !engine::GameWindow::DisplayAvailable();
    auto window = engine::GameWindow::Open(windowOptions, error);
    if (!window && !windowOptions.offscreen) {
        // The display did not take the window: draw without one.
        windowOptions.offscreen = true;
        window = engine::GameWindow::Open(windowOptions, error);
    }
    if (!window) {
        err_ << "pixelhaul: cannot render the screenshot: " << error << "\n";
        return 1;
    }
    // Fixed frame time and silent sound: the same frames and picture whatever the machine.
    engine::Engine engine(EngineOptionsFor(true));
    engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);
    // Antialiased: a picture is worth the software rasteriser's extra time.
    engine::RendererOptions rendererOptions;
    rendererOptions.samples = 4;
    std::shared_ptr<engine::Renderer> renderer = engine::Renderer::Create(rendererOptions, error);
    if (!renderer) {
        err_ << "pixelhaul: cannot render the screenshot: " << error << "\n";
        return 1;
    }
    engine::Renderer::Attach(renderer);
    StartGame(options_.level);
    const long long frames = options_.frames.value_or(DefaultScreenshotFrames);
    Bot bot;
    for (long long frame = 0; frame < frames && !engine::Application::quitRequested(); ++frame) {
        backends::StandIns::WaitUntilIdle();
        if (options_.autoplay) bot.Tick();
        engine.Step();
    }
    if (!renderer->ReadFrame().Save(options_.screenshot)) {
        err_ << "pixelhaul: cannot write the screenshot to " << options_.screenshot.string() << "\n";
        return 1;
    }
    out_ << "screenshot: " << options_.screenshot.string() << " " << options_.windowWidth << "x"
         << options_.windowHeight << "\n";
    return Stopped();
}
