#pragma once
// The boot scene as a designer lays it out: the boot object, the scene manager with its splash image,
// popup shield and loading overlay, the sound services, and the monetisation and device services.
// Opening it starts the game.
#include <string_view>

class BootScene {
public:
    static constexpr std::string_view Name = "Boot";
    /// Registers the boot scene's builder with the engine.
    static void Register();
};
