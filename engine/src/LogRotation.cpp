/*
 * Names the log files of successive runs and shifts them by one age to free the newest name.
 */
#include "LogRotation.h"

#include <string>
#include <system_error>

namespace engine {

std::filesystem::path LogRotation::FileOf(const std::filesystem::path& folder, std::string_view name, int age) {
    std::string file(name);
    if (age > 0) file += "." + std::to_string(age);
    return folder / (file + ".log");
}

void LogRotation::Rotate(const std::filesystem::path& folder, std::string_view name, int keep) {
    std::error_code ec;
    std::filesystem::remove(FileOf(folder, name, keep - 1), ec);
    // Goes from old to new so that no move overwrites a file still to be moved: with keep 3, age 1
    // becomes 2, then 0 becomes 1. With keep 1 the loop does not run.
    for (int age = keep - 2; age >= 0; --age) {
        const std::filesystem::path from = FileOf(folder, name, age);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, FileOf(folder, name, age + 1), ec);
    }
}

}  // namespace engine
