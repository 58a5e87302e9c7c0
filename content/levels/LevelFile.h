#pragma once
// A level file: the JSON text of one level (content/resources/Levels/LevelN.json, loaded as the
// resource "Levels/LevelN"), read into a LevelDescription and checked. Every slip a level designer is
// likely to make is a LevelProblem: text that is not JSON, a wrong format version, a missing hero start
// or finish, an unknown element kind or field, a value of the wrong type or out of range, a bridge
// without its barrier or deck, ids given twice, keys given twice, things placed over the void. Reading
// never throws and never stops at the first problem. docs/levels.md describes the format.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/levels/LevelDescription.h"
#include "content/levels/LevelProblem.h"
#include "engine/Math.h"

class LevelFieldReader;

class LevelFile {
public:
    /// The format version this game reads and writes.
    static constexpr int CurrentFormat = 1;
    /// The element kinds, as the "kind" field names them.
    static constexpr std::string_view Kinds[] = {"ground",     "wall",      "bridge", "pixel",
                                                 "pixelGroup", "weaponPad", "enemy",  "boss"};
    /// The most pieces one pixel group may hold.
    static constexpr int MaxGroupPieces = 10'000;

    /// Reads a level from JSON text; `fileName` names the file in problem lines ("Level3.json").
    static LevelFile Parse(std::string_view text, std::string fileName);
    /// Reads the file at `path`; `fileName` empty: the path as given. A missing or unreadable file is one
    /// problem on "(file)".
    static LevelFile Read(const std::filesystem::path& path, std::string fileName = {});
    /// The level as JSON text with every field written out, defaults included, one element a line;
    /// Parse gives the same description back.
    static std::string Write(const LevelDescription& level);

    const std::string& fileName() const { return fileName_; }
    /// What the file describes. Use it only when ok(): a field with a problem keeps its default.
    const LevelDescription& level() const { return level_; }
    const std::vector<LevelProblem>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }
    /// "file: field: problem", one line per problem, in the order found.
    std::vector<std::string> ProblemLines() const;

private:
    /// A point that must lie over walkable ground, checked once the whole file is read.
    struct Placement {
        engine::Vec3 point;
        /// The field the problem names.
        std::string field;
        /// A bridge deck counts as ground (for pixels, collected once the bridge is built).
        bool deckCounts = false;
        /// Which point of the element, for elements with many ("the piece at [1, 0, 4]"); empty: the
        /// element's own position.
        std::string which;
    };
    using ElementReader = void (LevelFile::*)(LevelFieldReader&);

    explicit LevelFile(std::string fileName) : fileName_(std::move(fileName)) {}
    void Add(std::string field, std::string message);
    void ParseText(std::string_view text);
    void ReadLevel(const nlohmann::ordered_json& json);
    bool ReadFormat(LevelFieldReader& top);
    void ReadHero(const nlohmann::ordered_json* json);
    void ReadFinish(const nlohmann::ordered_json* json);
    void ReadElements(const nlohmann::ordered_json* json);
    void ReadElement(const nlohmann::ordered_json& json, const std::string& path);
    static ElementReader ReaderOf(std::string_view kind);

    void ReadGround(LevelFieldReader& reader);
    void ReadWall(LevelFieldReader& reader);
    void ReadBridge(LevelFieldReader& reader);
    void ReadPixel(LevelFieldReader& reader);
    void ReadPixelGroup(LevelFieldReader& reader);
    void ReadWeaponPad(LevelFieldReader& reader);
    void ReadEnemy(LevelFieldReader& reader);
    void ReadBoss(LevelFieldReader& reader);

    void ReadId(LevelFieldReader& reader, std::string& id);
    /// position (required), size, yaw; true when all were read without a problem.
    bool ReadBox(LevelFieldReader& reader, LevelBox& box, bool sizeRequired);
    /// A box held in a field of its own (a bridge's block and van).
    bool ReadPart(LevelFieldReader& reader, std::string_view key, LevelBox& box);
    bool ReadLayout(LevelFieldReader& reader, LevelPixelGroup& group);
    LevelEnemy ReadEnemyFields(LevelFieldReader& reader);
    void Place(engine::Vec3 point, std::string field, bool deckCounts, std::string which = {});

    void CheckIds();
    void CheckPlacements();
    bool OverGround(const Placement& placement) const;

    std::string fileName_;
    LevelDescription level_;
    std::vector<LevelProblem> problems_;
    /// Each id given, with the path of its field, in file order.
    std::vector<std::pair<std::string, std::string>> ids_;
    std::vector<Placement> placements_;
    /// Whether the hero's start was read, for the check against the finish.
    bool heroPlaced_ = false;
    bool finishPlaced_ = false;
    /// A ground or bridge deck had a problem: the placement checks would only add noise.
    bool geometryBroken_ = false;
};
