#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, resizable, with a fullscreen
// switch. Each frame PumpEvents hands the window's input to the engine, keeps
// Screen::size() at the drawable size, and passes focus, minimising and closing on as the application's
// focus, pause and quit. With `offscreen` it needs no display at all: SDL's offscreen driver gives a GL
// context through Mesa's EGL (screenshots and benchmarks without a display). The SDL types stay in the
// source file.
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    /// Text of the title bar: the name of the game, which the caller gives.
    std::string title;
    /// Drawable size asked for. [Units: px]
    int width = 1280;
    int height = 720;
    /// Shown on the desktop; off for screenshots and benchmarks.
    bool visible = true;
    /// No display: SDL's offscreen video driver.
    bool offscreen = false;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
};

class GameWindow {
public:
    /// A display to open windows on is named (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayAvailable();
    /// Opens the window and makes its GL context current; nullptr and the reason in `error` on failure.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Handles every waiting window event (see the class comment). Needs a current engine.
    void PumpEvents();
    /// Shows the frame drawn into the window's framebuffer.
    void Swap();
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    /// Drawable size. [Units: px]
    int width() const;
    int height() const;
    bool offscreen() const { return options_.offscreen; }
    /// A gamepad is connected (the first one steers and rumbles).
    bool hasGamepad() const;
    /// Rumbles the gamepad at `strength` (0..1) for `durationMs`; false without a gamepad that can.
    bool Rumble(float strength, int durationMs);

private:
    struct State;
    explicit GameWindow(const WindowOptions& options);
    void UpdateSizes();

    WindowOptions options_;
    std::unique_ptr<State> state_;
    bool fullscreen_ = false;
    bool minimised_ = false;
};

}  // namespace engine
