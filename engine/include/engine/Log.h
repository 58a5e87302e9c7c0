#pragma once
// The application log: debug, info, warning and error lines. Each line goes to standard error (from the
// print level up, never debug lines), to the log file while one is open (every level, each line with its local time),
// and, while a LogCapture is alive, into the capture for tests. A burst of one line repeated within a second is written
// as the line and one line that counts its repeats ("text (repeated 12 more times)"), on standard error and in the
// file; captures see every line. Safe to call from any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };
    struct Entry {
        Level level;
        std::string text;
    };

    /// Details for whoever reads the log file: the file gets them, standard error never does.
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);
    /// Lines below this level are not printed on standard error (they still go to the file and the
    /// captures). Default: Info.
    static void SetPrintLevel(Level level);
    /// Turns printing to standard error on or off (the file and the captures are unaffected).
    static void SetPrinting(bool on);

    /// Writes every line from now on also to "<folder>/<name>.log" (the folder is made when missing),
    /// after moving the files of earlier runs one number up ("<name>.1.log" is the run before) and
    /// keeping only the newest `keep` files, this one included. `name` is a plain file name, the
    /// application's ("mygame"). A file already open is closed first. False, with the reason in `error`
    /// and no file open, when it cannot be opened. [Limit: keep >= 1]
    static bool OpenFile(const std::filesystem::path& folder, std::string_view name, int keep, std::string& error);
    /// Writes the count of a burst going on and closes the log file; nothing when none is open.
    static void CloseFile();
    /// Writes the counts of the bursts going on, on standard error and in the file.
    static void Flush();
};

/// Records every log line written while it is alive; nested captures each see all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Log::Entry> Entries() const;
    /// Lines that contain `fragment`.
    int Count(std::string_view fragment) const;
    int Count(Log::Level level) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear();

private:
    friend class Log;
    std::vector<Log::Entry> entries_;
};

}  // namespace engine
