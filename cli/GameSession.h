#pragma once
// The objects of one run of the game, made and ended in a fixed order: the window (when the run has
// one), the engine, the renderer (when it draws) and the bot. GameRun and RenderBench decide what a run
// does and print its results; a session only owns what the run is made of.
//
// Set-up order: window, then engine (the window needs no engine; the engine takes the window's size),
// then renderer (it needs the window's GL context and the engine's render stage), then the game's
// scenes and the bot. Teardown is the reverse: the gamepad rumble output, the bot, the renderer while
// its GL context still exists, the engine (every object destroyed, with OnDestroy) while the window
// still lives, and the window last.
#include <memory>
#include <optional>
#include <string>

#include "cli/RunOptions.h"
#include "content/SceneSight.h"
#include "engine/Engine.h"
#include "engine/GameWindow.h"
#include "engine/Renderer.h"
#include "game/bot/Bot.h"

class GameSession {
public:
    /// Where the frames go.
    enum class Surface {
        /// Nowhere: no window and nothing drawn; fixed frame time, silent sound.
        None,
        /// A visible desktop window of the asked size: real frame time, the sound device.
        Window,
        /// An invisible window; SDL's off-screen driver when there is no display or the display refuses
        /// the window. Fixed frame time and silent sound: the same frames and picture on any machine.
        OffScreen,
    };

    /// A session for `options` (data folder, seed, window size); nothing is made yet.
    explicit GameSession(RunOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Opens `surface` and makes the engine. False, with the reason in `error` and nothing made, when
    /// no window opened (Surface::None always succeeds). Call once.
    bool Open(Surface surface, std::string& error);
    /// Makes the renderer for the window's GL context and draws every frame with it from now on; with no
    /// font file in `options`, the one GameFacts::FontFile() names. False, with the reason in `error`,
    /// when it cannot draw. Needs a window (Surface::Window or OffScreen).
    bool StartRenderer(engine::RendererOptions options, std::string& error);
    /// Registers the boot and gameplay scenes, loads the boot scene and makes the bot. `level` is the
    /// gameplay scene's designer level (none: the profile's).
    void StartGame(std::optional<int> level);

    /// Blocks until the outside services' workers have finished what they were asked. Fixed-time frames
    /// outrun real time: waiting before each one lets a run play the same frames on any machine.
    static void WaitForServices();
    /// Handles the window's events, and sends the outside services' vibrations to the gamepad while one
    /// is connected. Needs a window.
    void PumpEvents();

    engine::Engine& engine() { return *engine_; }
    /// Null with Surface::None.
    engine::GameWindow* window() { return window_.get(); }
    /// Null until StartRenderer succeeded.
    engine::Renderer* renderer() { return renderer_.get(); }
    /// Made by StartGame.
    Bot& bot() { return *bot_; }

private:
    /// An invisible window: on the display when there is one and it takes it, else off-screen.
    bool OpenOffScreen(std::string& error);
    bool OpenWindow(bool visible, bool offScreen, std::string& error);
    engine::EngineOptions EngineOptions(bool headless) const;
    void SetRumble(bool toGamepad);

    RunOptions options_;
    // In set-up order.
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::Renderer> renderer_;
    /// What the bot sees of the game's scenes.
    SceneSight sight_;
    std::optional<Bot> bot_;
    bool rumbleToGamepad_ = false;
};
