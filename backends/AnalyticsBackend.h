#pragma once
// Stand-in for the analytics back end (the outside service behind analytics and remote configuration):
// its asynchronous dependency check, data-collection switch, events, user id and remote configuration.
// The check and the remote-configuration tasks complete on the back end's own worker thread, as the real
// ones may. Tests can make the next checks fail, hold checks back until they release them, and make
// event logging throw; they read back what was logged.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backends/BackendWorker.h"
#include "backends/RemoteConfig.h"
#include "monetisation/BackendTaskSource.h"
#include "monetisation/IAnalyticsBackend.h"

namespace backends {

class AnalyticsBackend final : public Kembra::IAnalyticsBackend {
public:
    /// One event as the back end received it.
    struct LoggedEvent {
        std::string name;
        /// None for an event logged by name alone.
        std::optional<std::vector<Kembra::AnalyticsParameter>> parameters;
        bool operator==(const LoggedEvent&) const = default;
    };

    /// The one back end of the process.
    static AnalyticsBackend& Instance();
    /// Lets a held check finish, so that the worker can be joined at exit.
    ~AnalyticsBackend() override { ReleaseChecks(); }
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    Kembra::BackendTask<Kembra::DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<Kembra::AnalyticsParameter>& parameters) override;
    void SetUserId(std::string_view id) override;
    backends::RemoteConfig& RemoteConfig() override { return remoteConfig_; }

    bool AnalyticsCollectionEnabled() const;
    std::string UserId() const;
    std::vector<LoggedEvent> LoggedEvents() const;

    // --- for tests ---
    /// The next `count` checks complete with `status` instead of Available.
    void FailNextChecks(int count, Kembra::DependencyStatus status = Kembra::DependencyStatus::UnavailableOther);
    /// While held, a started check waits on the worker thread and completes only after ReleaseChecks().
    void HoldChecks();
    void ReleaseChecks();
    /// LogEvent of an event named `name` throws std::runtime_error (after recording the call).
    void FailEventsNamed(std::string name);
    /// Blocks until every started task has completed and its callbacks have run. NOTE: release held
    /// checks first, or this waits for ever.
    void WaitUntilIdle();
    int ChecksStarted() const;
    /// Callbacks of completed checks that have returned (counted on the worker thread).
    int CallbacksRun() const;
    std::thread::id WorkerThreadId() const { return worker_.ThreadId(); }
    /// Releases held checks, waits for the worker, and forgets every setting, count and value.
    void Reset();

private:
    AnalyticsBackend();
    /// The worker thread's part of a check: waits while held, then completes the task.
    void CompleteCheck(Kembra::BackendTaskSource<Kembra::DependencyStatus> source, Kembra::DependencyStatus status);
    void Log(std::string_view name, std::optional<std::vector<Kembra::AnalyticsParameter>> parameters);

    mutable std::mutex lock_;
    std::condition_variable released_;
    bool holding_ = false;
    int failuresLeft_ = 0;
    Kembra::DependencyStatus failureStatus_ = Kembra::DependencyStatus::UnavailableOther;
    int checksStarted_ = 0;
    int callbacksRun_ = 0;
    bool collectionEnabled_ = false;
    std::set<std::string, std::less<>> failingEvents_;
    std::string userId_;
    std::vector<LoggedEvent> logged_;
    backends::RemoteConfig remoteConfig_;
    /// Declared last: it joins first, while the fields its jobs use still exist.
    BackendWorker worker_;
};

}  // namespace backends
