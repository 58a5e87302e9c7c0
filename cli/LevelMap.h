#pragma once
// `pixelhaul levels map FILE|--level N --out map.png [--autoplay]`: a picture of a whole level from
// straight above (LevelMapPainter), with the navigation mesh as the game bakes it. The level is checked
// first, as `levels check` does, and loaded into a headless game for its mesh; with --autoplay the bot
// then plays it and its route is drawn as a line. The run keeps its files in a fresh temporary data
// folder, removed afterwards, unless --data-dir names one.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/RunOptions.h"
#include "engine/Math.h"

class LevelFile;

class LevelMap {
public:
    /// Longest game time the bot plays for the route. [Units: s]
    static constexpr double RouteSeconds = 300.0;

    LevelMap(RunOptions options, std::ostream& out, std::ostream& err);
    /// Draws `file` (empty: the shipped level `--level`, else 1) into `picture`. Exit code 0 with one
    /// line "map: PICTURE WxH" (and how the bot's run ended), 2 for a level with problems or a picture
    /// that cannot be written.
    int Run(const std::filesystem::path& file, const std::filesystem::path& picture);

private:
    /// The shipped file that level `level` plays.
    /// How many numbered level files the resources hold.
    int ShippedCount() const;
    std::filesystem::path ShippedFile(int level) const;
    /// Loads the level into a headless game and takes its mesh; with the bot, its route too. What the
    /// run came to ("completed in 684 frames") goes to `outcome`.
    bool Play(const LevelFile& file, int level, std::vector<engine::Vec3>& mesh, std::vector<engine::Vec3>& route,
              std::string& outcome);

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};
