#include "cli/GameSession.h"

#include <cassert>
#include <utility>

#include "backends/GamepadRumble.h"
#include "backends/StandIns.h"
#include "cli/GameFacts.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"

GameSession::GameSession(RunOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    SetRumble(false);
    bot_.reset();
    renderer_.reset();
    engine_.reset();
    window_.reset();
}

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
    switch (surface) {
        case Surface::None:
            engine_ = std::make_unique<engine::Engine>(EngineOptions(true));
            return true;
        case Surface::Window:
            if (!OpenWindow(true, false, error)) return false;
            engine_ = std::make_unique<engine::Engine>(EngineOptions(false));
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
    return true;
}

void GameSession::StartGame(std::optional<int> level) {
    BootScene::Register();
    GameplayScene::Register(level);
    engine::SceneLoader::LoadSingle(BootScene::Name);
    bot_.emplace(sight_);
}

void GameSession::WaitForServices() { backends::StandIns::WaitUntilIdle(); }

void GameSession::PumpEvents() {
    window_->PumpEvents();
    SetRumble(window_->hasGamepad());
}

void GameSession::SetRumble(bool toGamepad) {
    if (toGamepad == rumbleToGamepad_) return;
    rumbleToGamepad_ = toGamepad;
    engine::GameWindow* window = window_.get();
    if (toGamepad)
        backends::GamepadRumble::SetOutput([window](float strength, int ms) { return window->Rumble(strength, ms); });
    else
        backends::GamepadRumble::SetOutput({});
}
