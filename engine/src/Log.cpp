/*
 * Offers each log line to three kinds of place: the registered captures, an optional file and
 * stderr. Every public call locks one shared LogState; Write then stores the line in the captures
 * and passes it through separate folds for the file and for stderr, which call back to ToFile and
 * Print. Closing the file writes its pending repeat count first, and a normal program exit does so
 * for both folds.
 */
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

#include "LogFold.h"
#include "LogRotation.h"

namespace engine {

namespace {

// The log's one shared state: where lines go, and the bursts each place is folding.
struct LogState {
    // Guards the fields here and the entries of every capture. It is not recursive and the methods
    // below do not lock it, so their callers in Log hold it and nothing they run may log.
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    Log::Level printLevel = Log::Level::Info;
    bool printing = true;
    LogFold printFold;
    std::FILE* file = nullptr;
    LogFold fileFold;

    ~LogState();
    void Print(Log::Level level, std::string_view text, int repeats) const;
    void ToFile(Log::Level level, std::string_view text, int repeats) const;
    void FlushFolds();
    void CloseFile();
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "info";
}

/// " (repeated N more times)" after a burst's count line; nothing after the line itself.
void WriteLine(std::FILE* to, const char* stamp, Log::Level level, std::string_view text, int repeats) {
    std::fprintf(to, "%s[%s] %.*s", stamp, LevelName(level), static_cast<int>(text.size()), text.data());
    if (repeats > 0) std::fprintf(to, " (repeated %d more time%s)", repeats, repeats == 1 ? "" : "s");
    std::fputc('\n', to);
}

/// "2025-06-01 14:03:07.250 ": the local time, to the millisecond.
void FormatStamp(char (&stamp)[32]) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // This takes 19 characters for a four-digit year and the milliseconds add 5, so with the
    // terminator 25 of the 32 bytes are used.
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(stamp + length, sizeof stamp - length, ".%03d ", static_cast<int>(millis));
}

LogState::~LogState() {
    FlushFolds();
    CloseFile();
}

void LogState::Print(Log::Level level, std::string_view text, int repeats) const {
    WriteLine(stderr, "", level, text, repeats);
}

// Needs an open file. The stamp is the time of writing, so a count line carries the moment its
// burst was ended, not that of its last repeat.
void LogState::ToFile(Log::Level level, std::string_view text, int repeats) const {
    char stamp[32];
    FormatStamp(stamp);
    WriteLine(file, stamp, level, text, repeats);
}

void LogState::FlushFolds() {
    printFold.Flush([this](Log::Level l, std::string_view t, int r) { Print(l, t, r); });
    if (file) fileFold.Flush([this](Log::Level l, std::string_view t, int r) { ToFile(l, t, r); });
}

void LogState::CloseFile() {
    if (!file) return;
    fileFold.Flush([this](Log::Level l, std::string_view t, int r) { ToFile(l, t, r); });
    std::fclose(file);
    file = nullptr;
    // A fresh fold makes the next file start with its first line in full, even if that line equals
    // the last one written here.
    fileFold = LogFold();
}

}  // namespace

void Log::Debug(std::string_view text) { Write(Level::Debug, text); }
void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
    const LogFold::Clock::time_point now = LogFold::Clock::now();
    if (s.file) s.fileFold.Take(level, text, now, [&s](Level l, std::string_view t, int r) { s.ToFile(l, t, r); });
    // The captures and the file have had the line by now, Debug included; stderr never gets Debug,
    // whatever the print level. Filtered lines skip the print fold, so a Debug line between two
    // equal Info lines ends the burst in the file but not on stderr.
    if (!s.printing || level == Level::Debug || level < s.printLevel) return;
    s.printFold.Take(level, text, now, [&s](Level l, std::string_view t, int r) { s.Print(l, t, r); });
}

void Log::SetPrintLevel(Level level) {
    std::lock_guard lock(State().mutex);
    State().printLevel = level;
}

void Log::SetPrinting(bool on) {
    std::lock_guard lock(State().mutex);
    State().printing = on;
}

bool Log::OpenFile(const std::filesystem::path& folder, std::string_view name, int keep, std::string& error) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Comes before the rotation, as the open file may be the one about to be renamed. If the new
    // file cannot be opened, none is open and lines go only to the captures and stderr.
    s.CloseFile();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    LogRotation::Rotate(folder, name, std::max(keep, 1));
    const std::filesystem::path path = LogRotation::FileOf(folder, name, 0);
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        // ec comes from creating the folder; that failure is reported only when the file cannot be
        // opened either.
        error = "cannot write the log file " + path.string() + (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    // Whole lines reach the file as they are written: a run that crashes keeps its log.
    std::setvbuf(s.file, nullptr, _IOLBF, 0);
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().CloseFile();
}

void Log::Flush() {
    std::lock_guard lock(State().mutex);
    // The bursts stay open: a further repeat within the second is counted anew, not written in
    // full.
    State().FlushFolds();
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

std::vector<Log::Entry> LogCapture::Entries() const {
    std::lock_guard lock(State().mutex);
    // Returns a copy, since other threads may add entries once the lock is released.
    return entries_;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Log::Entry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::Count(Log::Level level) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Log::Entry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    entries_.clear();
}

}  // namespace engine
