/*
 * Polls one file by its write time and size, and reports a change when a look that succeeds
 * differs from the remembered stamp.
 */
#include "cli/LevelFileWatch.h"

#include <utility>

LevelFileWatch::LevelFileWatch(std::filesystem::path file, std::chrono::milliseconds interval)
    : file_(std::move(file)), interval_(interval), lastLook_(std::chrono::steady_clock::now()) {
    Look(seen_);
}

bool LevelFileWatch::Look(Stamp& stamp) const {
    std::error_code error;
    stamp.time = std::filesystem::last_write_time(file_, error);
    if (error) return false;
    stamp.size = std::filesystem::file_size(file_, error);
    return !error;
}

bool LevelFileWatch::Changed() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < interval_) return false;
    lastLook_ = now;
    Stamp stamp;
    if (!Look(stamp) || stamp == seen_) return false;
    // A failed look never gets here, so a file that returns with its old stamp reports nothing.
    seen_ = stamp;
    return true;
}
