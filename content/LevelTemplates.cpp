/*
 * Turns a template name of the level folder into a builder that fills a level's root object. The
 * name is read to a number, and the number picks the source: a generated description past the
 * shipped count, otherwise, or failing that, the level file for that number. Builders own their
 * description, so reading and parsing are over before they run. An empty builder means that this
 * source gives no level.
 */
#include "content/LevelTemplates.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelNumbering.h"
#include "content/levels/generator/GeneratedLevels.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

namespace {

/// Level `level` past the hand-built ones: the proven generated level; nothing when there is none.
engine::Templates::Builder GeneratedBuilderOf(int level) {
    std::optional<LevelDescription> generated = GeneratedLevels::Current().Take(level);
    if (!generated) {
        engine::Log::Warning("Levels: no proven generated level " + std::to_string(level) +
                             "; the hand-built levels play again");
        // An empty builder sends LevelBuilderOf on to the level files.
        return {};
    }
    return [description = std::move(*generated), level](engine::GameObject& root) {
        root.SetName("Level" + std::to_string(level));
        LevelBuilder::Fill(root, description);
    };
}

engine::Templates::Builder LevelBuilderOf(std::string_view name) {
    const std::optional<int> level = LevelTemplates::NumberOf(name);
    if (!level) {
        engine::Log::Warning("Levels: no level named '" + std::string(name) + "'");
        return {};
    }
    // While a level is played, the worker makes the generated level after it.
    const int shipped = LevelNumbering::ShippedCount();
    // With 10 shipped levels, asking for 10 prepares 11, while asking for 9 prepares nothing. The
    // upper bound keeps the + 1 from overflowing.
    if (shipped > 0 && *level >= shipped && *level < std::numeric_limits<int>::max())
        GeneratedLevels::Current().Prepare(*level + 1);
    // Level 10 of 10 is still a file, 11 the first generated one. If none comes back, the same
    // number goes on to the file lookup.
    if (shipped > 0 && *level > shipped)
        if (engine::Templates::Builder generated = GeneratedBuilderOf(*level)) return generated;
    const std::string path = LevelNumbering::ResourcePath(*level);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return {};
    const std::string stem = path.substr(path.rfind('/') + 1);
    LevelFile file = LevelFile::Parse(*text, stem + ".json");
    if (!file.ok()) {
        engine::Log::Error("Level file " + stem + ".json has problems: " + file.ProblemLines().front());
        return {};
    }
    // The root takes the file's name, not the number asked for; the two can differ when a file
    // stands in for a generated level.
    return [level = file.level(), stem](engine::GameObject& root) {
        root.SetName(stem);
        LevelBuilder::Fill(root, level);
    };
}

}  // namespace

void LevelTemplates::Register() { engine::Templates::RegisterFolder(std::string(Folder), LevelBuilderOf); }

// Copies the description out of `file`, which therefore need not outlive the call.
void LevelTemplates::RegisterFile(int level, const LevelFile& file, std::string rootName) {
    // A template of the exact name wins over the folder's.
    engine::Templates::Register(std::string(Folder) + "Level" + std::to_string(level),
                                [description = file.level(), name = std::move(rootName)](engine::GameObject& root) {
                                    root.SetName(name);
                                    LevelBuilder::Fill(root, description);
                                });
}

std::optional<int> LevelTemplates::NumberOf(std::string_view name) {
    constexpr std::string_view Prefix = "Levels/Level";
    if (!name.starts_with(Prefix)) return std::nullopt;
    const std::string_view digits = name.substr(Prefix.size());
    // One number has one name: "Level03" is refused, and so is "Level0".
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    // from_chars alone would accept a minus sign.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // Every level number the profile can hold, up to the largest int; past it there is none.
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return level;
}
