#pragma once
// What one run of the game was asked to do, as read from the command line.
#include <cstdint>
#include <filesystem>
#include <optional>

struct RunOptions {
    /// No window: fixed frame time, null audio, scripted input.
    bool headless = false;
    /// Let the bot steer.
    bool autoplay = false;
    /// The gameplay scene's designer level. [Limit: >= 1]
    std::optional<int> level;
    /// A level file to play where it stands, as level `level` (default 1); empty: the shipped levels.
    std::filesystem::path levelFile;
    /// --resources as given; empty: found from where the executable is (ContentFolders).
    std::filesystem::path resources;
    /// The resource folder and the sound folder the run uses (ContentFolders); empty: none found.
    std::filesystem::path resourceFolder;
    std::filesystem::path soundFolder;
    /// Where every file of the run goes; empty: the default data folder.
    std::filesystem::path dataDir;
    /// Stop after this many frames. [Limit: >= 1]
    std::optional<long long> frames;
    /// Stop after this many seconds of simulated game time. [Limit: > 0]
    std::optional<double> maxSeconds;
    std::uint32_t seed = 0x5eed;
    /// Render the frames, then write the last one here as a PNG; empty: no screenshot.
    std::filesystem::path screenshot;
    /// Info lines of the log on standard error too, not only warnings and errors.
    bool verbose = false;
    /// Size of the window's drawable area (and of screenshots). [Units: px] [Limit: 64..8192]
    int windowWidth = 1280;
    int windowHeight = 720;
};
