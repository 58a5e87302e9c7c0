#pragma once
// Watches one level file for saves without busy work: a cheap look at its time and size at most every
// half second of wall-clock time. An editor that saves by writing a new file and renaming it over the
// old one is seen as well as one that writes in place.
#include <chrono>
#include <cstdint>
#include <filesystem>

class LevelFileWatch {
public:
    /// Longest time between two looks at the file. [Units: ms]
    static constexpr std::chrono::milliseconds Interval{500};

    /// Takes the file as it stands now as seen; looks at it at most once an `interval`.
    explicit LevelFileWatch(std::filesystem::path file, std::chrono::milliseconds interval = Interval);

    /// Whether the file changed since the last change this reported (or since the watch began); looks at
    /// most once an interval, and never blocks. A file that is gone (an editor between writing and
    /// renaming) is no change until it is back.
    bool Changed();

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    /// The file's stamp; false when it cannot be read now.
    bool Look(Stamp& stamp) const;

    std::filesystem::path file_;
    std::chrono::milliseconds interval_;
    Stamp seen_;
    std::chrono::steady_clock::time_point lastLook_;
};
