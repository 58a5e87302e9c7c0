#pragma once
// Keeps a windowed frame loop at the target frame rate: Wait() sleeps until the next frame is due and
// says how long the previous frame took. Deadlines follow one another at exact intervals, so the rate
// does not drift; after a frame that ran late the schedule starts again from now rather than rushing
// to catch up.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Sleeps until the next frame at `fps` frames a second is due (no sleep for fps <= 0) and returns
    /// the seconds since the previous call (1 / 60 on the first).
    double Wait(int fps);

    /// When the frame after one due at `due` is due, at `fps`, when it is now `now`.
    static Clock::time_point NextDeadline(Clock::time_point due, Clock::time_point now, int fps);

private:
    Clock::time_point due_{};
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
