#pragma once
// The scenes of the game's popups as a designer lays them out: the pause screen (Resume, Settings,
// Quit) and the settings screen (sound effects, music, vibration, Done), each a card that pops in over
// the scene manager's shield.
class PopupScenes {
public:
    /// Names the popups' ids and registers their scene builders.
    static void Register();
};
