#pragma once
// The levels the level flow plays, by number. Level N is the level file N shipped in the resource folder
// ("Levels/LevelN.json", read as the resource "Levels/LevelN"); past the last shipped file it is the
// proven generated level N (GeneratedLevels, whose worker makes level N + 1 while N is played); when
// there is none, the shipped files play again from the start (LevelNumbering). A level designer's file
// can stand in for level N (Replace). The number stays a number up to here: a name is made only where a
// file is read.
//
// One per engine (an engine module): what stands in for a level belongs to that engine's run, and the
// level flow may keep a pointer to it for as long as the engine lives.
#include <map>
#include <optional>
#include <string>

#include "content/levels/LevelDescription.h"
#include "engine/EngineModule.h"
#include "game/level/LevelSource.h"

class LevelFile;

class CampaignLevels : public engine::EngineModule, public LevelSource {
public:
    /// The current engine's.
    static CampaignLevels& Current();

    engine::GameObject* Place(int number, engine::Transform* parent) override;
    /// Makes level `number` the level that `file` describes, in place of what the campaign has there, for
    /// this engine's run: a level designer plays a file where it stands. The level's root object is
    /// named `rootName`. `file` must be ok(). [Limit: number >= 1]
    void Replace(int number, const LevelFile& file, std::string rootName);

private:
    struct StandIn {
        LevelDescription level;
        std::string rootName;
    };

    /// Proven generated level `number`; none (after a warning) when there is none.
    static std::optional<LevelDescription> Generated(int number);
    /// The shipped file that level `number` plays (LevelNumbering), read and built under `parent`; nullptr
    /// after a log line when it cannot be read or has problems.
    static engine::GameObject* Shipped(int number, engine::Transform* parent);
    static engine::GameObject* Build(const std::string& rootName, const LevelDescription& level,
                                     engine::Transform* parent);

    std::map<int, StandIn> standIns_;
};
