#pragma once
// The gameplay scene as a designer lays it out: the gameplay view with the level flow, the HUD with
// the joystick, its level label and both result panels, the hero from his template, the parent of loose
// pixel pieces and the camera that follows him.
#include <optional>

class GameplayScene {
public:
    /// Registers the builder. `level` is the designer level of the first load after this call: where
    /// the run starts. Every other load (and the first one without `level`) plays the level the profile
    /// holds when the scene is built, so a player continues where the last run ended, moves on after a
    /// completed level and replays a failed one.
    static void Register(std::optional<int> level);
};
