/*
 * Splits a folder's entries into level files and other files, then walks the level files in number
 * order to collect gaps and naming problems. The constructor does all of this once, and the
 * getters return what it stored. NumberOf alone decides which number a name gives; its answer
 * becomes the sort key, and names without a number get the largest int instead.
 */
#include "content/levels/LevelFolder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Sorts files whose name gives no level number after the numbered ones.
constexpr int Unnumbered = std::numeric_limits<int>::max();
// More digits than any level count; also keeps the number inside an int.
constexpr std::size_t MostDigits = 6;

bool IsLevelFileName(std::string_view name) { return name.starts_with("Level") && name.ends_with(".json"); }

}  // namespace

std::optional<int> LevelFolder::NumberOf(std::string_view fileName) {
    // Ten is the length of "Level" plus ".json". "Level12.json" has 12 characters, so the two from
    // index 5 on, "12", are left as digits.
    if (!IsLevelFileName(fileName) || fileName.size() < 10) return std::nullopt;
    const std::string_view digits = fileName.substr(5, fileName.size() - 10);
    // Refusing a leading zero gives each number a single spelling, so two files in a folder cannot
    // claim the same level.
    if (digits.empty() || digits.size() > MostDigits || digits.front() == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // Only one to six digits get this far, so the conversion can neither fail nor overflow.
    return std::stoi(std::string(digits));
}

LevelFolder::LevelFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::vector<std::pair<int, std::filesystem::path>> found;
    std::vector<std::filesystem::path> others;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and ends up in the "no files" problem below.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (IsLevelFileName(name))
            found.emplace_back(NumberOf(name).value_or(Unnumbered), entry.path());
        else if (!name.starts_with(".") && entry.is_regular_file(error))
            others.push_back(entry.path());
    }
    // A directory listing has no promised order; sorting keeps the warnings the same from run to
    // run.
    std::sort(others.begin(), others.end());
    for (const std::filesystem::path& path : others)
        warningLines_.push_back(path.string() +
                                ": (file): not a level file name, so the game never loads it; a level is named "
                                "Level and its number, like Level4.json");
    if (found.empty()) {
        problemLines_.push_back(folder_.string() + ": (folder): no Level*.json files");
        return;
    }
    // Pairs compare by number first and path second, which puts the unnumbered files last, in path
    // order.
    std::sort(found.begin(), found.end());
    int next = 1;
    for (const auto& [number, path] : found) {
        files_.push_back(path);
        if (number == Unnumbered) {
            problemLines_.push_back(path.string() +
                                    ": (file): the name must be Level and the level number, like Level4.json, "
                                    "or the game never loads it");
            // Leaves before the gap loop, which would otherwise report every number up to the
            // largest int as missing.
            continue;
        }
        // For files 1, 2 and 5, next is 3 when 5 comes up, so 3 and 4 are reported and next
        // becomes 6.
        for (; next < number; ++next) {
            gaps_.push_back(next);
            problemLines_.push_back((folder_ / ("Level" + std::to_string(next) + ".json")).string() +
                                    ": (file): missing; level numbers must run from 1 without a gap");
        }
        next = number + 1;
        highest_ = number;
    }
}
