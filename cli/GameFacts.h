#pragma once
// What the engine is told about this game, which it does not know by itself: the name that its data
// folder and log files take, the window's title, its version, and the player's choice of font. Where the game's
// resources and sounds are is found at run time (ContentFolders).
#include <filesystem>
#include <string>

class GameFacts {
public:
    /// Names the data folder ($XDG_DATA_HOME/pixelhaul, else ~/.local/share/pixelhaul) and the log files
    /// (logs/pixelhaul.log).
    static constexpr const char* ApplicationName = "pixelhaul";
    static constexpr const char* WindowTitle = "Pixel Haul";

    /// "pixelhaul 0.1.0 (commit 1a2b...)": the version and the commit the build was configured from
    /// ("unknown" outside a git checkout); build settings.
    static std::string VersionLine();
    /// The data folder of a run that names none (no --data-dir).
    static std::filesystem::path DefaultDataFolder();
    /// The font of all text: the file PIXELHAUL_FONT names; empty when unset (the engine's default).
    static std::filesystem::path FontFile();
};
