#pragma once
// The level files of a folder as the game numbers them: level N is "LevelN.json", loaded as the resource
// "Levels/LevelN". Finds the Level*.json files, puts them in level order, and says what is wrong with
// their names and numbering: a name that gives no level number ("Level03.json", "LevelTwo.json") is
// never loaded, and a gap in the numbers leaves a level with nothing to play. Any other file there
// ("level16.json", "My level.json") is never loaded either, and is warned about.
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

    /// "file: (file): warning" lines, one for each file whose name is not Level*.json (hidden files
    /// aside).
    const std::vector<std::string>& warningLines() const { return warningLines_; }
    /// The highest level number a file's name gives; 0 when none gives one.
    int highest() const { return highest_; }
    /// The level numbers below the highest that have no file, in order.
    const std::vector<int>& gaps() const { return gaps_; }

    /// The level number a file name gives ("Level12.json" is 12); nothing for "Level03.json",
    /// "Level0.json", "LevelX.json" or a name that is not Level*.json.
    static std::optional<int> NumberOf(std::string_view fileName);

private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::string> problemLines_;
    std::vector<std::string> warningLines_;
    std::vector<int> gaps_;
    int highest_ = 0;
};
