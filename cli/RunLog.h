#pragma once
// The log file of one run of the game: "logs/pixelhaul.log" in the run's data folder, every line with
// its time, debug lines included. The files of the runs before it stay beside it, newest first
// ("pixelhaul.1.log" is the run before), Keep files in all. Open while the object lives.
#include <filesystem>

class RunLog {
public:
    /// Log files a data folder keeps, this run's included.
    static constexpr int Keep = 5;

    /// Opens the file; one that cannot be written is one warning, and the run goes on without a file.
    explicit RunLog(const std::filesystem::path& dataFolder);
    /// Writes what the log still holds (the count of a burst of repeats) and closes the file.
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    /// The folder of the log files in `dataFolder`.
    static std::filesystem::path FolderIn(const std::filesystem::path& dataFolder) { return dataFolder / "logs"; }
};
