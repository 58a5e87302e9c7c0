/*
 * Makes one scratch folder per process on the first request and hands out that same folder
 * afterwards, whatever name is passed.
 */
#include "fuzz/FuzzFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::filesystem::path& Made() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveMade() {
    std::error_code ec;
    std::filesystem::remove_all(Made(), ec);
}

}  // namespace

const std::filesystem::path& FuzzFolder::Of(std::string_view name) {
    std::filesystem::path& folder = Made();
    if (!folder.empty()) return folder;
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("pixelhaul-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process that had the same id.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    // Registered after the static path was constructed, so it runs before that path is destroyed.
    std::atexit(RemoveMade);
    return folder;
}
