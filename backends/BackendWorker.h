#pragma once
// One worker thread of an outside service: runs the jobs posted to it, oldest first. The real services
// complete their tasks on threads of their own; this stands in for them so that callers meet callbacks
// off the main thread, as they would on the phone.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace backends {

class BackendWorker {
public:
    BackendWorker();
    /// Runs the jobs still queued, then joins the thread.
    ~BackendWorker();
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    /// Queues `job` for the worker thread. Safe from any thread.
    void Post(std::function<void()> job);
    /// Blocks until every job posted so far has run. Not to be called from the worker thread.
    void WaitUntilIdle();
    std::thread::id ThreadId() const { return thread_.get_id(); }

private:
    void Run();

    std::mutex lock_;
    std::condition_variable wake_;
    /// Signalled whenever a job has finished, for WaitUntilIdle.
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    /// A job is running now (taken off the queue but not finished).
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace backends
