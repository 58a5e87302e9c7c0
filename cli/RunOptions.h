#pragma once
// What one run of the game was asked to do, as read from the command line.
#include <cstdint>
#include <filesystem>
#include <optional>

struct RunOptions {
    // The limits of the numbers a run may be asked for, stated once; the command line refuses a number
    // past one with a line naming it. They lie far beyond any real run and keep every count well inside
    // its type.
    /// The most frames (about 190 days of game time).
    static constexpr long long MostFrames = 1'000'000'000;
    /// The most seconds of game time (about 115 days).
    static constexpr double MostSeconds = 10'000'000.0;
    /// The smallest and the largest side of the window. [Units: px]
    static constexpr int SmallestWindowSide = 64;
    static constexpr int LargestWindowSide = 8192;
    /// The most rounds of the campaign.
    static constexpr int MostRounds = 1000;

    /// No window: fixed frame time, null audio, scripted input.
    bool headless = false;
    /// Let the bot steer.
    bool autoplay = false;
    /// The gameplay scene's designer level. [Limit: >= 1]
    std::optional<int> level;
    /// A level file to play where it stands, as level `level` (default 1); empty: the shipped levels.
    std::filesystem::path levelFile;
    /// In a window: play `levelFile` again each time it is saved (LevelFileWatch).
    bool watch = false;
    /// --resources as given; empty: found from where the executable is (ContentFolders).
    std::filesystem::path resources;
    /// The resource folder and the sound folder the run uses (ContentFolders); empty: none found.
    std::filesystem::path resourceFolder;
    std::filesystem::path soundFolder;
    /// Where every file of the run goes; empty: the default data folder.
    std::filesystem::path dataDir;
    /// Stop after this many frames (with `campaign`: the frames of each level). [Limit: 1..MostFrames]
    std::optional<long long> frames;
    /// Stop after this many seconds of simulated game time (with `campaign`: of each level).
    /// [Limit: > 0, at most MostSeconds]
    std::optional<double> maxSeconds;
    /// With the bot: play the campaign through the real level flow in one process, `rounds` times over.
    bool campaign = false;
    /// [Limit: 1..MostRounds]
    int rounds = 1;
    std::uint32_t seed = 0x5eed;
    /// Render the frames, then write the last one here as a PNG; empty: no screenshot. With
    /// screenshotEvery, the folder the pictures go to.
    std::filesystem::path screenshot;
    /// Write a picture every this many frames of the run into the folder `screenshot`. [Limit: >= 1]
    std::optional<long long> screenshotEvery;
    /// Write one JSON line a second of game time here (RunTrace); empty: none.
    std::filesystem::path trace;
    /// Info lines of the log on standard error too, not only warnings and errors.
    bool verbose = false;
    /// Size of the window's drawable area (and of screenshots). [Units: px]
    /// [Limit: SmallestWindowSide..LargestWindowSide]
    int windowWidth = 1280;
    int windowHeight = 720;
};
