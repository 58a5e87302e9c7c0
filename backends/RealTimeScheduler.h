#pragma once
// Delivers the stand-ins' delayed outcomes (an ad that has loaded, a toast that has timed out) on the
// engine's main thread, by the engine's real-time clock, as the real services' main-thread dispatchers
// do. Work is run at the start of a frame, before Update, in the order of its due times (equal times in
// the order scheduled). Each engine run starts empty: nothing scheduled in an earlier run is delivered.
// Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace backends {

class RealTimeScheduler {
public:
    static RealTimeScheduler& Instance();

    /// Runs `work` at the first frame whose real time is at least `seconds` (>= 0) after now; 0 means
    /// the next frame.
    void After(double seconds, std::function<void()> work);
    /// Work waiting to run in this engine run.
    std::size_t PendingCount();

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    RealTimeScheduler() = default;
    /// Hooks into the current engine once per run and forgets work of earlier runs.
    void JoinCurrentRun();
    /// The frame's delivery: runs the work that is due.
    void Tick();

    std::vector<Entry> pending_;
    /// Reused each frame for the work that is due.
    std::vector<Entry> due_;
    std::uint64_t run_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace backends
