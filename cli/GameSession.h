#pragma once
// The objects of one run of the game, made and ended in a fixed order, and the one frame that every run
// mode plays: the window (when the run has one), the engine, the renderer (when it draws) and the bot.
// GameRun, CampaignRun, BotProof, LevelMap and RenderBench decide what a run does and print its results;
// a session owns what the run is made of and plays its frames.
//
// Set-up order: window, then engine (the window needs no engine; the engine takes the window's size),
// then renderer (it needs the window's GL context and the engine's render stage), then the game's
// scenes and the bot. Teardown is the reverse: the gamepad rumble output, the developer's keys, the bot,
// the renderer while its GL context still exists, the engine (every object destroyed, with OnDestroy)
// while the window still lives, and the window last.
//
// One frame (RunFrame), in this order:
//   1. the run's look before it (FrameSettings::beforeFrame): it may end the run without the frame;
//   2. input: a visible window's events (and the gamepad's rumble); a fixed-time run instead waits for
//      the outside services' workers, so that it plays the same frames on any machine;
//   3. the bot, when it plays: it looks at the scene as the last frame left it and moves its finger; the
//      events it queues join this frame's input;
//   4. the engine's step (real frame time in a visible window, at most LongestFrame; else the fixed
//      one), whose render stage draws when there is a renderer;
//   5. the picture: a visible window shows it and reacts to the developer's keys; with finishDrawing the
//      GPU finishes it first;
//   6. capture: every captureEvery-th frame's picture is written into captureFolder;
//   7. the run's look after it (FrameSettings::afterFrame): it may end the run.
// Play() is the desktop's loop over RunFrame; a host that owns the loop (a browser's animation frame)
// calls RunFrame itself until it returns false.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/RunOptions.h"
#include "content/SceneSight.h"
#include "engine/DeveloperTools.h"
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

    /// What the frames of a run do beyond input and the step. Set before the first frame; a run may
    /// change it between frames (a level loaded without the bot, then played with it).
    struct FrameSettings {
        /// The bot looks and moves its finger once a frame, between the input and the step.
        bool botPlays = false;
        /// The GPU finishes each frame's drawing within the frame, so that the frame's time includes it.
        bool finishDrawing = false;
        /// Write the picture of every frame whose number (the engine's frame count after it) is a
        /// multiple of this into captureFolder, as "frame-000040.png"; 0: none. Needs a renderer.
        long long captureEvery = 0;
        std::filesystem::path captureFolder;
        /// Asked before each frame: false ends the run without playing it. Empty: always go on.
        std::function<bool()> beforeFrame;
        /// Asked after each frame: false ends the run. Empty: always go on.
        std::function<bool()> afterFrame;
    };

    /// Wall-clock times of the last frame's parts, for the benchmarks. [Units: s]
    struct FrameTimes {
        /// The bot's looking and steering.
        double bot = 0.0;
        /// The engine's step with its drawing (and, with finishDrawing, the GPU finishing it).
        double stepAndDraw = 0.0;
    };

    /// Longest frame a visible window lets the game see, so that a stall (a dragged window) is no jump.
    /// [Units: s]
    static constexpr double LongestFrame = 0.1;

    /// A session for `options` (data folder, seed, window size); nothing is made yet.
    explicit GameSession(RunOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Opens `surface` and makes the engine. False, with the reason in `error` and nothing made, when
    /// no window opened (Surface::None always succeeds). Call once.
    bool Open(Surface surface, std::string& error);
    /// Makes the renderer for the window's GL context and draws every frame with it from now on; with no
    /// font file in `options`, the one GameFacts::FontFile() names. In a visible window the developer's
    /// keys (DeveloperTools) come with it. False, with the reason in `error`, when it cannot draw. Needs
    /// a window (Surface::Window or OffScreen).
    bool StartRenderer(engine::RendererOptions options, std::string& error);
    /// Registers the boot and gameplay scenes, loads the boot scene and makes the bot. `level` is the
    /// gameplay scene's designer level (none: the profile's).
    void StartGame(std::optional<int> level);

    FrameSettings& frames() { return frames_; }
    /// Plays one frame (see the top of this file). False when the run is over: the application was asked
    /// to quit, the run's look before or after the frame said so, or a capture could not be written
    /// (captureError). Needs StartGame.
    bool RunFrame();
    /// Plays frames until RunFrame says the run is over; a visible window's frames are held to the
    /// target frame rate.
    void Play();

    /// Why a capture could not be written ("cannot write the screenshot to FILE"); empty while none
    /// failed.
    const std::string& captureError() const { return captureError_; }
    const FrameTimes& lastFrameTimes() const { return times_; }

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
    /// The frame's input; the seconds of real time the frame takes in a visible window, else none (the
    /// engine's fixed frame time).
    std::optional<float> ReadInput();
    void TickBot();
    void Step(std::optional<float> seconds);
    void ShowPicture();
    /// False, with captureError set, when a picture due this frame could not be written.
    bool Capture();

    RunOptions options_;
    Surface surface_ = Surface::None;
    FrameSettings frames_;
    FrameTimes times_;
    std::string captureError_;
    /// Real time of the last frame's start in a visible window; none before the first.
    std::optional<std::chrono::steady_clock::time_point> lastFrameAt_;
    // In set-up order.
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::Renderer> renderer_;
    /// What the bot sees of the game's scenes.
    SceneSight sight_;
    std::optional<engine::DeveloperTools> tools_;
    std::optional<Bot> bot_;
    bool rumbleToGamepad_ = false;
};
