#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// The log's one shared state: where lines go.
struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    Log::Level printLevel = Log::Level::Info;
    bool printing = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
    if (!s.printing || level < s.printLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetPrintLevel(Level level) {
    std::lock_guard lock(State().mutex);
    State().printLevel = level;
}

void Log::SetPrinting(bool on) {
    std::lock_guard lock(State().mutex);
    State().printing = on;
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
