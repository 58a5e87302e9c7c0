/*
 * Keeps the screen's size and dpi in one static state that every accessor reaches through State(),
 * which resets it lazily on the first access after Engine::RunId() changes.
 */
#include "engine/Screen.h"

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct ScreenState {
    std::uint64_t run = 0;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0.f;
};

/// The state of this engine run: a new run (a new engine) starts from the defaults.
ScreenState& State() {
    static ScreenState state;
    const std::uint64_t run = Engine::RunId();
    // Naming only run in the initialiser puts the other fields back to their defaults.
    if (state.run != run) state = ScreenState{.run = run};
    return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
Vec2 Screen::size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused call leaves the old size whole.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen::SetSize: refused " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
}

// The comparison is false for NaN too, so NaN, zero and negatives all store 0.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.f ? dpi : 0.f; }

}  // namespace engine
