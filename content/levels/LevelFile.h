#pragma once
// A level file: the JSON text of one level (content/resources/Levels/LevelN.json, loaded as the
// resource "Levels/LevelN"), read into a LevelDescription and checked. Every slip a level designer is
// likely to make is a LevelProblem: text that is not JSON, a wrong format version, a missing hero start
// or finish, an unknown element kind or field, a value of the wrong type or out of range, a bridge
// without its barrier or deck, ids given twice, keys given twice, things placed over the void. Reading
// never throws and never stops at the first problem. docs/levels.md describes the format.
//
// The file is the level's own fields (LevelDescription::Fields) between its "format" and its
// "elements", a list of objects each with a "kind" that one of the registered kinds (LevelKinds) reads.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelDescription.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelProblem.h"

class LevelFieldReader;

class LevelFile {
public:
    /// The format version this game reads and writes.
    static constexpr int CurrentFormat = 1;
    static constexpr LevelField FormatField =
        LevelField("format").Required().Means("Version of the file format; this game reads `1`.");
    static constexpr LevelField ElementsField =
        LevelField("elements")
            .Required()
            .Means("Everything else in the level, each an object with a `kind`, in any order.");

    /// Reads a level from JSON text; `fileName` names the file in problem lines ("Level3.json").
    static LevelFile Parse(std::string_view text, std::string fileName);
    /// Reads the file at `path`; `fileName` empty: the path as given. A missing or unreadable file is one
    /// problem on "(file)".
    static LevelFile Read(const std::filesystem::path& path, std::string fileName = {});
    /// The level as JSON text with every field written out, defaults included, one element a line, kind
    /// by kind in the registered order; Parse gives the same description back.
    static std::string Write(const LevelDescription& level);

    const std::string& fileName() const { return fileName_; }
    /// What the file describes. Use it only when ok(): a field with a problem keeps its default.
    const LevelDescription& level() const { return level_; }
    const std::vector<LevelProblem>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }
    /// What a level without problems may still do wrong in play (a gap at a wall end too narrow for the
    /// hero, an item hugging a wall, pixels that cannot pay for the next bridge or pad); they do not
    /// stop the level from being played. Only a file without problems is checked for them.
    const std::vector<LevelProblem>& warnings() const { return warnings_; }
    /// "file: field: problem", one line per problem, in the order found.
    std::vector<std::string> ProblemLines() const;
    /// "file: field: warning: what", one line per warning.
    std::vector<std::string> WarningLines() const;

private:
    explicit LevelFile(std::string fileName) : fileName_(std::move(fileName)) {}
    void Add(std::string field, std::string message);
    void ParseText(std::string_view text);
    void ReadLevel(const nlohmann::ordered_json& json);
    bool ReadFormat(LevelFieldReader& top);
    void ReadElements(const nlohmann::ordered_json* json, LevelChecks& checks);
    void ReadElement(const nlohmann::ordered_json& json, const std::string& path, LevelChecks& checks);

    std::string fileName_;
    LevelDescription level_;
    std::vector<LevelProblem> problems_;
    std::vector<LevelProblem> warnings_;
};
