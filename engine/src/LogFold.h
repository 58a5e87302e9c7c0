#pragma once
// Folds a burst of one repeated log line into two: the line itself, written at once, and one line that
// counts its repeats. A repeat is the same level and text as the line before, arriving within a second
// of the burst's first line; the count is written when the burst ends (another line, a repeat after the
// second is over, or Flush). Each place the log writes to keeps its own fold, since each sees only the
// lines of its levels.
#include <chrono>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

class LogFold {
public:
    using Clock = std::chrono::steady_clock;
    /// How long after a burst's first line an identical line still counts as its repeat.
    static constexpr Clock::duration Window = std::chrono::seconds(1);

    /// Takes one line that arrived at `now`. Calls `write(level, text, repeats)` for each line to write
    /// now, in order: the count of the burst that this line ends (repeats > 0), then this line
    /// (repeats == 0), unless it is a repeat, which is only counted.
    template <class Write>
    void Take(Log::Level level, std::string_view text, Clock::time_point now, Write&& write) {
        if (held_ && level == level_ && text == text_ && now - since_ < Window) {
            ++repeats_;
            return;
        }
        Flush(write);
        write(level, text, 0);
        held_ = true;
        level_ = level;
        text_.assign(text);
        since_ = now;
    }
    /// Writes the count of the burst going on, if its line was repeated.
    template <class Write>
    void Flush(Write&& write) {
        if (repeats_ > 0) write(level_, std::string_view(text_), repeats_);
        repeats_ = 0;
    }

private:
    /// A line was taken: level_, text_ and since_ describe the burst going on.
    bool held_ = false;
    Log::Level level_ = Log::Level::Info;
    std::string text_;
    Clock::time_point since_;
    /// Repeats of the burst's line not written yet.
    int repeats_ = 0;
};

}  // namespace engine
