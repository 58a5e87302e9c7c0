#pragma once
// The application log: info, warning and error lines, written to standard error and, while a
// LogCapture is alive, recorded for tests. Safe to call from any thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info = 0, Warning = 1, Error = 2 };
    struct Entry {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);
    /// Lines below this level are not printed (they are still captured). Default: Info.
    static void SetPrintLevel(Level level);
    /// Turns printing to standard error on or off (captures are unaffected).
    static void SetPrinting(bool on);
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
