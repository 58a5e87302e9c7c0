#pragma once
// `--trace FILE`: one JSON object a line for each second of game time of a run, for a level designer
// who wants to know what happened where: the time and frame, the hero's position, his weapon and
// cubes, the pixels collected and enemies destroyed so far, the bot's goal (when the bot plays), and
// the game's events of that second ("picked up 3 pixels", "built the bridge \"bridge\"", "weapon
// MachineGun", "destroyed the enemy \"grunt\"", "goal the pad \"pad\" at (2.5, 12)", "level completed").
// It looks at the level as the bot does (SceneSight) and changes nothing.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/SceneSight.h"
#include "engine/Object.h"
#include "game/bot/BotGoal.h"
#include "game/bot/BotView.h"
#include "game/bot/RunWatch.h"

class RunTrace {
public:
    /// Opens `file` for writing; false (with the reason in `error`) when it cannot be made.
    bool Open(const std::filesystem::path& file, std::string& error);
    /// Looks at the level after a frame; `goal` is the bot's (null when nobody plays it). Writes a line
    /// once a new second of game time has begun.
    void Record(const BotGoal* goal, const RunWatch& watch);
    /// Writes the last line, with how the run ended ("completed", "failed", "stopped").
    void Finish(const std::string& outcome, const RunWatch& watch);

private:
    struct Named {
        engine::ObjectId id;
        std::string name;
    };

    void Compare(const BotGoal* goal);
    void Write(const RunWatch& watch);

    std::ofstream out_;
    SceneSight eyes_;
    BotView view_;
    bool seen_ = false;
    long long second_ = -1;
    std::vector<std::string> events_;
    // What the previous look saw, for the events.
    BotWeapon weapon_;
    int pixels_ = 0;
    int builtBridges_ = 0;
    std::vector<Named> enemies_;
    std::vector<Named> pads_;
    BotGoal goal_;
    bool hasGoal_ = false;
};
