#pragma once
// The level files as templates: "Levels/Level3" is built from the level file that level 3 plays
// (LevelNumbering), read and checked by LevelFile and laid out by LevelBuilder; a level past the shipped
// files is the proven generated one (GeneratedLevels). The level flow asks for a level by that name and
// knows nothing of the files or of what a level holds.
#include <optional>
#include <string>
#include <string_view>

class LevelFile;

class LevelTemplates {
public:
    /// The folder the level templates live in.
    static constexpr std::string_view Folder = "Levels/";

    /// Registers the folder of level templates with the current engine.
    static void Register();
    /// Makes "Levels/Level" + `level` the level that `file` describes, in place of the file the folder
    /// would give, for the current engine: a level designer plays a file where it stands. The level's
    /// root object is named `rootName`. `file` must be ok(). [Limit: level >= 1]
    static void RegisterFile(int level, const LevelFile& file, std::string rootName);
    /// The level number a template name gives ("Levels/Level12" is 12, up to the largest int); nothing
    /// for any other name.
    static std::optional<int> NumberOf(std::string_view name);
};
