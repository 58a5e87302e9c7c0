/*
 * Keeps one process-wide output function and passes vibrations to it; while it is empty, Rumble
 * returns false without calling anything.
 */
#include "backends/GamepadRumble.h"

#include <utility>

namespace backends {

GamepadRumble::Output& GamepadRumble::Current() {
    static Output output;
    return output;
}

void GamepadRumble::SetOutput(Output output) { Current() = std::move(output); }

bool GamepadRumble::HasGamepad() { return bool(Current()); }

bool GamepadRumble::Rumble(float strength, int durationMs) {
    Output& output = Current();
    return output && output(strength, durationMs);
}

}  // namespace backends
