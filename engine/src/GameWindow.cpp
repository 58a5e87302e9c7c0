/*
 * Opens an SDL window with an OpenGL 3.3 core context and feeds its events to the engine. Open
 * sets hints and attributes, then creates the window and the context; the destructor undoes this
 * in reverse. PumpEvents refreshes the sizes, then drains SDL's queue: pointer, key and stick
 * events go to the WindowInput in State, while quit, focus and minimise events go to Application.
 * Window units and drawable pixels can differ, so UpdateSizes passes both on to the input.
 */
#include "engine/GameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "WindowInput.h"
#include "engine/Application.h"
#include "engine/Screen.h"

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Several keys fold into one: holding A and the left arrow sends two presses of Key::Left. Other
// keys give nullopt and are dropped by PumpEvents.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LEFT:
        case SDLK_a:
            return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Key::Right;
        case SDLK_UP:
        case SDLK_w:
            return Key::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// SDL's range is -32768 to 32767, so a full push one way gives 1 and the other about -1.00003,
// just past -1.
float Axis(Sint16 value) { return static_cast<float>(value) / 32767.f; }

/// NOTE: Mesa's DRI driver keeps a few allocations that it frees only while it stays mapped; closing the
/// last context unloads it, and LeakSanitizer then reports them from an unknown module, where no
/// suppression can name them. Sanitizer builds keep the driver loaded for the life of the process.
void KeepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    // A static initialiser, so the search runs once per process. It stops at the first folder
    // whose driver loads; RTLD_NODELETE keeps that driver mapped.
    static const bool done = [] {
        for (const char* folder :
             {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"}) {
            const std::string driver = std::string(folder) + "/swrast_dri.so";
            if (dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
        }
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
/// NOTE: SDL's session-bus connection (screen saver, input methods) is never shut down by SDL 2.26, so
/// libdbus's buffers outlive the window. Not ours to free; LeakSanitizer is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

// Handles stay null until opened, which lets the destructor clean up after an Open that failed
// halfway.
struct GameWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* pad = nullptr;
    bool gamepads = false;
    /// Turns the window's events into engine input.
    WindowInput input;
};

// A variable that is set but empty counts as no display.
bool GameWindow::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

GameWindow::GameWindow(const WindowOptions& options) : options_(options), state_(std::make_unique<State>()) {}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> window(new GameWindow(options));
    KeepGlDriverLoaded();
    // With both hints off, SDL doesn't echo touches as mouse events or the reverse, so one press
    // isn't reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Must precede the video start, which picks the driver. The override beats an SDL_VIDEODRIVER
    // environment variable; the reset drops an "offscreen" left by an earlier window.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    State& s = *window->state_;
    // A failure here isn't an error: the window works without gamepads, and the flag tells the
    // destructor whether to quit the subsystem.
    if (!options.offscreen) s.gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn off-screen with its own depth buffer; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!s.window) {
        // The message is copied before returning, because the return destroys `window` and its SDL
        // calls could replace the error text.
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // Applies to the current context, hence after SDL_GL_MakeCurrent. A hidden window never waits
    // for vsync.
    SDL_GL_SetSwapInterval(options.vsync && options.visible ? 1 : 0);
    return window;
}

GameWindow::~GameWindow() {
    State& s = *state_;
    // The pad closes before its subsystem quits, and the context goes before its window.
    if (s.pad) SDL_GameControllerClose(s.pad);
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(kSubsystems);
    // Shuts down SDL for the whole process, so no other SDL use may outlive this window.
    SDL_Quit();
}

// Size in drawable pixels, not window units; off-screen it is the size asked for.
int GameWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return options_.offscreen ? options_.width : w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return options_.offscreen ? options_.height : h;
}

void GameWindow::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(state_->window, &w, &h);
    // Mouse events come in window units: on a 2x display an 800 x 600 window has 1600 x 1200
    // pixels, and the input needs both.
    state_->input.SetSizes(Vec2(static_cast<float>(w), static_cast<float>(h)),
                           Vec2(static_cast<float>(width()), static_cast<float>(height())));
    // A zero size leaves the last good one in Screen, and an unchanged size isn't set again.
    if (width() > 0 && height() > 0 && (width() != Screen::width() || height() != Screen::height()))
        Screen::SetSize(width(), height());
    float dpi = 0.f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
}

bool GameWindow::hasGamepad() const { return state_->pad != nullptr; }

bool GameWindow::Rumble(float strength, int durationMs) {
    if (!state_->pad || durationMs <= 0) return false;
    // Clamped before the cast so it fits 16 bits: 0.5 gives 32767, and 2 gives 65535. Both motors
    // get the same level.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
    return SDL_GameControllerRumble(state_->pad, level, level, static_cast<Uint32>(durationMs)) == 0;
}

void GameWindow::Swap() { SDL_GL_SwapWindow(state_->window); }

void GameWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop kind keeps the display's resolution and resizes the window instead.
    SDL_SetWindowFullscreen(state_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GameWindow::PumpEvents() {
    UpdateSizes();
    State& s = *state_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::Focus(false);
                // minimised_ pairs the calls: SDL also sends RESTORED when a maximised window
                // returns to normal, which must not end a pause that never began.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    Application::Pause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                    minimised_ = false;
                    Application::Pause(false);
                }
                // Done at once, so later events in this same drain meet the new sizes.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    state_->input.MouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                              Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    state_->input.MouseMove(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // SDL gives finger positions as fractions of the window, 0 to 1, unlike the
                // mouse's window units.
                state_->input.FingerDown(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                state_->input.FingerMove(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                state_->input.FingerUp(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key counts as one press.
                if (e.key.repeat) break;
                if (auto key = KeyOf(e.key.keysym.sym)) state_->input.KeyChange(*key, e.type == SDL_KEYDOWN);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // The first pad is kept and others are ignored while it is open. `which` is a
                // device index here but an instance id on removal, hence the lookup below.
                if (!s.pad) s.pad = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (s.pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(s.pad);
                    s.pad = nullptr;
                    // A removed pad sends no more axis events, so the stick is centred here;
                    // otherwise its last tilt would stay.
                    state_->input.StickAxis(0, 0.f);
                    state_->input.StickAxis(1, 0.f);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) state_->input.StickAxis(0, Axis(e.caxis.value));
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) state_->input.StickAxis(1, Axis(e.caxis.value));
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                    state_->input.KeyChange(Key::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
