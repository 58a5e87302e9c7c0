/*
 * Runs posted jobs one at a time on a single thread, with lock_ guarding the queue and both flags.
 * A stop request takes effect only once the queue is empty.
 */
#include "backends/BackendWorker.h"

#include <utility>

namespace backends {

BackendWorker::BackendWorker() : thread_([this] { Run(); }) {}

BackendWorker::~BackendWorker() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackendWorker::Post(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackendWorker::WaitUntilIdle() {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
}

void BackendWorker::Run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked so that the job may Post more; busy_ keeps WaitUntilIdle waiting meanwhile,
        // even when the queue is empty.
        guard.unlock();
        job();
        guard.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace backends
