#pragma once
// Stand-in for the analytics back end (the outside service behind analytics and remote configuration):
// the part the boot object uses, its asynchronous dependency check and its data-collection switch. The
// check completes on the back end's own worker thread, as the real one may. Tests can make the next
// checks fail and hold checks back until they release them.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backends/BackendTask.h"
#include "backends/BackendWorker.h"

namespace backends {

class AnalyticsBackend {
public:
    /// The one back end of the process.
    static AnalyticsBackend& Instance();
    /// Lets a held check finish, so that the worker can be joined at exit.
    ~AnalyticsBackend() { ReleaseChecks(); }
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    /// Starts checking (and fixing) the back end's dependencies; the task completes on the worker thread.
    BackendTask<DependencyStatus> CheckAndFixDependenciesAsync();
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool AnalyticsCollectionEnabled() const;

    // --- for tests ---
    /// The next `count` checks complete with `status` instead of Available.
    void FailNextChecks(int count, DependencyStatus status = DependencyStatus::UnavailableOther);
    /// While held, a started check waits on the worker thread and completes only after ReleaseChecks().
    void HoldChecks();
    void ReleaseChecks();
    /// Blocks until every started check has completed and its callbacks have run. NOTE: release held
    /// checks first, or this waits for ever.
    void WaitUntilIdle();
    int ChecksStarted() const;
    /// Callbacks of completed checks that have returned (counted on the worker thread).
    int CallbacksRun() const;
    std::thread::id WorkerThreadId() const { return worker_.ThreadId(); }
    /// Releases held checks, waits for the worker, and forgets every setting and count.
    void Reset();

private:
    AnalyticsBackend() = default;
    /// The worker thread's part of a check: waits while held, then completes the task.
    void CompleteCheck(BackendTaskSource<DependencyStatus> source, DependencyStatus status);

    mutable std::mutex lock_;
    std::condition_variable released_;
    bool holding_ = false;
    int failuresLeft_ = 0;
    DependencyStatus failureStatus_ = DependencyStatus::UnavailableOther;
    int checksStarted_ = 0;
    int callbacksRun_ = 0;
    bool collectionEnabled_ = false;
    /// Declared last: it joins first, while the fields its jobs use still exist.
    BackendWorker worker_;
};

}  // namespace backends
