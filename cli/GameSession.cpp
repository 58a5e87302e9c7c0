/*
 * Owns the window, engine, renderer and bot of one run and plays its frames. The calls must come
 * in order: Open, then StartRenderer if pictures are wanted, then StartGame, then Play. Each frame
 * reads input, lets the bot act, steps the engine, shows the picture and captures it if due, with
 * the caller's callbacks able to stop the run before or after. Window frames follow real time; the
 * others take the engine's fixed step and run unpaced.
 */
#include "cli/GameSession.h"

#include <algorithm>
#include <cassert>
#include <iomanip>
#include <sstream>
#include <utility>

#include "backends/GamepadRumble.h"
#include "backends/StandIns.h"
#include "cli/GameFacts.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/Application.h"
#include "engine/FramePacer.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock cannot jump back, so a change of the system time does not spoil a measurement.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

GameSession::GameSession(RunOptions options) : options_(std::move(options)) {}

// Users go before what they use: the rumble callback holds a bare window pointer, and the tools
// were built on the renderer and the window. The window goes last.
GameSession::~GameSession() {
    SetRumble(false);
    tools_.reset();
    bot_.reset();
    renderer_.reset();
    engine_.reset();
    window_.reset();
}

// Reads the session's own copy of the options, so the data folder must be in them before the
// session is constructed.
engine::EngineOptions GameSession::EngineOptions(bool headless) const {
    engine::EngineOptions engineOptions;
    engineOptions.headless = headless;
    engineOptions.applicationName = GameFacts::ApplicationName;
    engineOptions.dataFolder = options_.dataDir;
    engineOptions.resourceFolder = options_.resourceFolder;
    engineOptions.soundFolder = options_.soundFolder;
    engineOptions.seed = options_.seed;
    return engineOptions;
}

bool GameSession::Open(Surface surface, std::string& error) {
    assert(!engine_ && "a session opens once");
    surface_ = surface;
    switch (surface) {
        case Surface::None:
            engine_ = std::make_unique<engine::Engine>(EngineOptions(true));
            return true;
        case Surface::Window:
            // The window is opened before the engine is built, so a failure leaves no engine
            // behind.
            if (!OpenWindow(true, false, error)) return false;
            engine_ = std::make_unique<engine::Engine>(EngineOptions(false));
            // The size the window really got, which may differ from the one asked for; off-screen,
            // the asked-for size is used.
            engine::Screen::SetSize(window_->width(), window_->height());
            return true;
        case Surface::OffScreen:
            if (!OpenOffScreen(error)) return false;
            engine_ = std::make_unique<engine::Engine>(EngineOptions(true));
            engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);
            return true;
    }
    return false;
}

// With a display a hidden window is tried first, then drawing without one. With no display the
// first try is already the second kind, so it is not repeated.
bool GameSession::OpenOffScreen(std::string& error) {
    const bool display = engine::GameWindow::DisplayAvailable();
    if (OpenWindow(false, !display, error)) return true;
    // The display did not take the window: draw without one.
    return display && OpenWindow(false, true, error);
}

bool GameSession::OpenWindow(bool visible, bool offScreen, std::string& error) {
    engine::WindowOptions windowOptions;
    windowOptions.title = GameFacts::WindowTitle;
    windowOptions.width = options_.windowWidth;
    windowOptions.height = options_.windowHeight;
    windowOptions.visible = visible;
    windowOptions.offscreen = offScreen;
    window_ = engine::GameWindow::Open(windowOptions, error);
    return window_ != nullptr;
}

bool GameSession::StartRenderer(engine::RendererOptions options, std::string& error) {
    assert(engine_ && window_ && "the renderer draws into the session's window");
    if (options.fontFile.empty()) options.fontFile = GameFacts::FontFile();
    std::shared_ptr<engine::Renderer> renderer = engine::Renderer::Create(options, error);
    if (!renderer) return false;
    renderer_ = std::move(renderer);
    engine::Renderer::Attach(renderer_);
    // The tools take a reference to the renderer, so they come after it, and just in a visible
    // window.
    if (surface_ == Surface::Window) tools_.emplace(*renderer_, window_.get());
    return true;
}

// Both scenes are registered before the boot scene is loaded by name. The bot is made here too, so
// bot() and RunFrame need this call first.
void GameSession::StartGame(std::optional<int> level) {
    BootScene::Register();
    GameplayScene::Register(level);
    engine::SceneLoader::LoadSingle(BootScene::Name);
    bot_.emplace(sight_);
}

// A stop from a quit request or beforeFrame leaves the frame unplayed. A failed capture stops
// after the step, and afterFrame is then skipped.
bool GameSession::RunFrame() {
    assert(bot_ && "the game starts before its frames");
    if (engine::Application::quitRequested()) return false;
    if (frames_.beforeFrame && !frames_.beforeFrame()) return false;
    const std::optional<float> seconds = ReadInput();
    // Before the step, so that what the bot decides counts in this same frame.
    TickBot();
    Step(seconds);
    ShowPicture();
    if (!Capture()) return false;
    return !frames_.afterFrame || frames_.afterFrame();
}

void GameSession::Play() {
    engine::FramePacer pacer;
    do {
        if (surface_ == Surface::Window) pacer.Wait(engine::Time::targetFrameRate());
    } while (RunFrame());
}

std::optional<float> GameSession::ReadInput() {
    if (surface_ != Surface::Window) {
        // Fixed-time frames outrun real time: waiting for the outside services' workers before each one
        // lets a run play the same frames on any machine.
        backends::StandIns::WaitUntilIdle();
        return std::nullopt;
    }
    window_->PumpEvents();
    // Repeated each frame to follow a gamepad being plugged in or out; SetRumble returns at once
    // when nothing changed.
    SetRumble(window_->hasGamepad());
    const Clock::time_point now = Clock::now();
    // The first frame has no predecessor and counts as 1/60 s. A long pause is cut to
    // LongestFrame, and since lastFrameAt_ is already now, the rest is dropped, not caught up.
    const double seconds = lastFrameAt_ ? std::chrono::duration<double>(now - *lastFrameAt_).count() : 1.0 / 60.0;
    lastFrameAt_ = now;
    return static_cast<float>(std::min(seconds, LongestFrame));
}

void GameSession::TickBot() {
    // Cleared first, so a frame without the bot does not show the time of an earlier one.
    times_.bot = 0.0;
    if (!frames_.botPlays) return;
    const Clock::time_point start = Clock::now();
    bot_->Tick();
    times_.bot = Since(start);
}

void GameSession::Step(std::optional<float> seconds) {
    const Clock::time_point start = Clock::now();
    if (seconds)
        engine_->Step(*seconds);
    else
        engine_->Step();
    // Finish comes before the clock is read, so that its time counts in stepAndDraw.
    if (frames_.finishDrawing && renderer_) renderer_->Finish();
    times_.stepAndDraw = Since(start);
}

void GameSession::ShowPicture() {
    if (surface_ != Surface::Window) return;
    if (tools_) tools_->AfterFrame();
    window_->Swap();
}

bool GameSession::Capture() {
    // Zero or less turns capturing off and also keeps the remainder from dividing by zero. With
    // 20, frame 40 is saved as frame-000040.png and frame 41 is not.
    if (frames_.captureEvery <= 0 || !renderer_ || engine::Time::frameCount() % frames_.captureEvery != 0) return true;
    std::ostringstream name;
    name << "frame-" << std::setw(6) << std::setfill('0') << engine::Time::frameCount() << ".png";
    const std::filesystem::path file = frames_.captureFolder / name.str();
    if (renderer_->ReadFrame().Save(file)) return true;
    captureError_ = "cannot write the screenshot to " + file.string();
    return false;
}

void GameSession::SetRumble(bool toGamepad) {
    if (toGamepad == rumbleToGamepad_) return;
    rumbleToGamepad_ = toGamepad;
    // The callback keeps this bare pointer, so the output must be cleared before the window is
    // destroyed.
    engine::GameWindow* window = window_.get();
    if (toGamepad)
        backends::GamepadRumble::SetOutput([window](float strength, int ms) { return window->Rumble(strength, ms); });
    else
        backends::GamepadRumble::SetOutput({});
}
