#pragma once
// What the engine is told about this game, which it does not know by itself: the name that its data
// folder takes under the XDG data home, the window's title, where this build keeps the game's resources
// and generated sounds (build settings of the executable), and the player's choice of font.
#include <filesystem>

class GameFacts {
public:
    /// Names the data folder: $XDG_DATA_HOME/pixelhaul, else ~/.local/share/pixelhaul.
    static constexpr const char* ApplicationName = "pixelhaul";
    static constexpr const char* WindowTitle = "Pixel Haul";

    /// The source tree's `content/resources`: level files, materials, sprites.
    static std::filesystem::path ResourceFolder();
    /// The build's `sounds/`, where pixelhaul-soundgen writes the game's clips.
    static std::filesystem::path SoundFolder();
    /// The data folder of a run that names none (no --data-dir).
    static std::filesystem::path DefaultDataFolder();
    /// The font of all text: the file PIXELHAUL_FONT names; empty when unset (the engine's default).
    static std::filesystem::path FontFile();
};
