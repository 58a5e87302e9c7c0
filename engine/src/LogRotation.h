#pragma once
// The log files a folder keeps, one per run: "<name>.log" is the newest, "<name>.1.log" the run before,
// and so on up to "<name>.<keep - 1>.log". Rotating moves each one number up and drops the oldest, so
// that a new run can start "<name>.log" afresh.
#include <filesystem>
#include <string_view>

namespace engine {

class LogRotation {
public:
    /// The file of the run `age` runs ago (0: the newest, "<name>.log"). [Limit: age >= 0]
    static std::filesystem::path FileOf(const std::filesystem::path& folder, std::string_view name, int age);
    /// Moves every kept file one run older; afterwards "<name>.log" is free and at most `keep - 1` older
    /// files remain. Files that cannot be moved stay where they are. [Limit: keep >= 1]
    static void Rotate(const std::filesystem::path& folder, std::string_view name, int keep);
};

}  // namespace engine
