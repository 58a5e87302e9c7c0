#pragma once
// Work handed to the engine's main thread by other threads (completion callbacks of outside services).
// Any thread posts; the main thread drains it once a frame and runs the work there, so nothing posted
// ever touches the engine off the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace Kembra {

class MainThreadQueue {
public:
    /// Queues `work` for the next drain. Safe from any thread.
    void Post(std::function<void()> work);
    /// Runs the work posted so far, oldest first, on the calling (main) thread; work posted meanwhile
    /// waits for the next drain. Returns how many ran.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex _lock;
    std::vector<std::function<void()>> _pending;
};

}  // namespace Kembra
