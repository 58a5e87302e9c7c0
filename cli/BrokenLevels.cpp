/*
 * Checks the shipped level files once and then answers whether a level of the campaign plays a
 * broken one. Find reads the folder, warns on the given stream and fills a map of broken files by
 * number, where gaps stand beside files with problems. FileOf turns the campaign's level into a
 * file number and looks it up; Reason and FirstBroken build on its answer, so a replaced level
 * counts as playable in all three.
 */
#include "cli/BrokenLevels.h"

#include <ostream>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelFolder.h"
#include "content/levels/LevelNumbering.h"

namespace {

std::string FileName(int number) { return "Level" + std::to_string(number) + ".json"; }

}  // namespace

BrokenLevels BrokenLevels::Find(const std::filesystem::path& resourceFolder, std::ostream& err) {
    BrokenLevels levels;
    const LevelFolder folder(resourceFolder / "Levels");
    for (const std::filesystem::path& path : folder.files()) {
        const std::optional<int> number = LevelFolder::NumberOf(path.filename().string());
        const LevelFile file = LevelFile::Read(path, path.filename().string());
        if (file.ok()) continue;
        const std::size_t problems = file.problems().size();
        err << "pixelhaul: warning: " << path.string() << " has " << problems
            << (problems == 1 ? " problem" : " problems") << " and is not played (pixelhaul levels check "
            << path.string() << " lists them)\n";
        // A file whose name gives no number is only warned about: the map is keyed by number, so
        // no lookup could reach it.
        if (number) levels.broken_[*number] = path.filename().string();
    }
    for (const std::string& line : folder.warningLines()) err << "pixelhaul: warning: " << line << "\n";
    for (const int gap : folder.gaps()) {
        err << "pixelhaul: warning: " << (resourceFolder / "Levels" / FileName(gap)).string()
            << " is missing; level numbers must run from 1 without a gap\n";
        // With Level1, Level2 and Level4 present, 3 is entered here and the count becomes 4, so
        // level 4 is not taken for one past the end.
        levels.broken_[gap] = FileName(gap);
        levels.missing_.push_back(gap);
    }
    // The files past a gap keep their numbers: the highest is the last shipped level.
    levels.count_ = folder.highest();
    return levels;
}

std::string BrokenLevels::FileOf(int level) const {
    // Campaign levels count from 1, so the initial 0 of replaced_ matches none of them.
    if (level == replaced_ || broken_.empty()) return {};
    // Past the last file the campaign plays generated levels, never a shipped file again.
    if (count_ > 0 && level > count_) return {};
    const auto found = broken_.find(LevelNumbering::FileNumber(level, count_));
    return found == broken_.end() ? std::string() : found->second;
}

std::string BrokenLevels::Reason(int level) const {
    if (FileOf(level).empty()) return {};
    const int file = LevelNumbering::FileNumber(level, count_);
    for (const int gap : missing_)
        if (gap == file) return "which is missing (level numbers must run from 1 without a gap)";
    return "which has problems";
}

int BrokenLevels::FirstBroken() const {
    for (int level = 1; level <= count_; ++level)
        if (!FileOf(level).empty()) return level;
    return 0;
}
