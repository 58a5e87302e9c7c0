#pragma once
// Where the stand-ins' vibrations go on a machine without a phone's motor: the rumble of a connected
// gamepad. The window layer, which owns the gamepads, installs an output while one is connected and
// removes it (an empty output) when the last one goes; headless runs have none, so vibrations are only
// recorded. Main thread only.
#include <functional>

namespace backends {

class GamepadRumble {
public:
    /// Rumbles the gamepad at `strength` (0 … 1) for `durationMs`; false when no gamepad took it.
    using Output = std::function<bool(float strength, int durationMs)>;

    static void SetOutput(Output output);
    static bool HasGamepad();
    /// Passes one vibration on; false when no gamepad is present.
    static bool Rumble(float strength, int durationMs);

private:
    static Output& Current();
};

}  // namespace backends
