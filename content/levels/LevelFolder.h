#pragma once
// The level files of a folder as the game numbers them: level N is "LevelN.json", loaded as the resource
// "Levels/LevelN". Finds the Level*.json files, puts them in level order, and says what is wrong with
// their names and numbering: a name that gives no level number ("Level03.json", "LevelTwo.json") is
// never loaded, and a gap in the numbers breaks the wrap-around after the last level.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelFolder {
public:
    /// Reads the folder's listing now; a folder that does not exist has no files.
    explicit LevelFolder(std::filesystem::path folder);

    /// The Level*.json files: the numbered ones in level order, then the others by name.
    const std::vector<std::filesystem::path>& files() const { return files_; }
    /// "file: (file): problem" lines for names and numbering, and one "folder: (folder): ..." line when
    /// there is no level file at all.
    const std::vector<std::string>& problemLines() const { return problemLines_; }

    /// The level number a file name gives ("Level12.json" is 12); nothing for "Level03.json",
    /// "Level0.json", "LevelX.json" or a name that is not Level*.json.
    static std::optional<int> NumberOf(std::string_view fileName);

private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::string> problemLines_;
};
