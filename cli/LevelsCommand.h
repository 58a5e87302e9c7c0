#pragma once
// `pixelhaul levels check [FILE ...]`: checks level files and prints every problem as one line
// "file: field: problem" on standard output, and every warning as "file: field: warning: what" (what
// play would trip over; a warning alone does not fail the check). Given no files, it checks every
// Level*.json in the resource folder's Levels/ (the files the game loads as "Levels/LevelN"), and also
// their names and numbering (LevelFolder).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class LevelsCommand {
public:
    /// `resourceFolder`: where the shipped levels are (ContentFolders); only checks of no files use it.
    explicit LevelsCommand(std::filesystem::path resourceFolder);
    /// Exit code 0 with the warning lines and then "N level files, no problems" (and how many warnings)
    /// on `out`; or 2 with the problem and warning lines on `out` and one line on `err` that counts them.
    int Check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) const;

private:
    /// What a check found: the problem lines, and how many files were read.
    struct Findings {
        std::vector<std::string> lines;
        std::vector<std::string> warnings;
        std::size_t files = 0;
    };

    void CheckFile(const std::filesystem::path& path, std::string label, Findings& findings) const;
    /// Every Level*.json of the resource folder's Levels/, in level order, with their names and numbering.
    void CheckShipped(Findings& findings) const;

    std::filesystem::path folder_;
};
