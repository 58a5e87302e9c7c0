/*
 * Paces frames against a schedule: Wait starts it on the first call, then sleeps until the next
 * due time and returns the seconds since it last returned.
 */
#include "engine/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point due, Clock::time_point now, int fps) {
    if (fps <= 0) return now;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // Counted from the last due time, not from now, so small oversleeps don't add up.
    const Clock::time_point next = due + period;
    // More than a whole frame late: start the schedule again from now.
    return next + period < now ? now : next;
}

double FramePacer::Wait(int fps) {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        due_ = last_ = now;
        return 1.0 / 60.0;
    }
    due_ = NextDeadline(due_, now, fps);
    if (due_ > now) std::this_thread::sleep_until(due_);
    now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace engine
