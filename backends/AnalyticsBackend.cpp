#include "backends/AnalyticsBackend.h"

#include <utility>

#include "backends/CallJournal.h"

namespace backends {

namespace {
constexpr const char* kService = "analytics";
}

AnalyticsBackend& AnalyticsBackend::Instance() {
    static AnalyticsBackend backend;
    return backend;
}

BackendTask<DependencyStatus> AnalyticsBackend::CheckAndFixDependenciesAsync() {
    CallJournal::Record(kService, "CheckAndFixDependenciesAsync");
    DependencyStatus status = DependencyStatus::Available;
    {
        std::lock_guard guard(lock_);
        ++checksStarted_;
        if (failuresLeft_ > 0) {
            --failuresLeft_;
            status = failureStatus_;
        }
    }
    BackendTaskSource<DependencyStatus> source([this](std::function<void()> job) { worker_.Post(std::move(job)); });
    BackendTask<DependencyStatus> task = source.Task();
    worker_.Post([this, source, status] { CompleteCheck(source, status); });
    return task;
}

void AnalyticsBackend::CompleteCheck(BackendTaskSource<DependencyStatus> source, DependencyStatus status) {
    {
        std::unique_lock guard(lock_);
        released_.wait(guard, [this] { return !holding_; });
    }
    source.SetResult(status);
    std::lock_guard guard(lock_);
    ++callbacksRun_;
}

void AnalyticsBackend::SetAnalyticsCollectionEnabled(bool enabled) {
    CallJournal::Record(kService,
                        enabled ? "SetAnalyticsCollectionEnabled(true)" : "SetAnalyticsCollectionEnabled(false)");
    std::lock_guard guard(lock_);
    collectionEnabled_ = enabled;
}

bool AnalyticsBackend::AnalyticsCollectionEnabled() const {
    std::lock_guard guard(lock_);
    return collectionEnabled_;
}

void AnalyticsBackend::FailNextChecks(int count, DependencyStatus status) {
    std::lock_guard guard(lock_);
    failuresLeft_ = count;
    failureStatus_ = status;
}

void AnalyticsBackend::HoldChecks() {
    std::lock_guard guard(lock_);
    holding_ = true;
}

void AnalyticsBackend::ReleaseChecks() {
    {
        std::lock_guard guard(lock_);
        holding_ = false;
    }
    released_.notify_all();
}

void AnalyticsBackend::WaitUntilIdle() { worker_.WaitUntilIdle(); }

int AnalyticsBackend::ChecksStarted() const {
    std::lock_guard guard(lock_);
    return checksStarted_;
}

int AnalyticsBackend::CallbacksRun() const {
    std::lock_guard guard(lock_);
    return callbacksRun_;
}

void AnalyticsBackend::Reset() {
    ReleaseChecks();
    worker_.WaitUntilIdle();
    std::lock_guard guard(lock_);
    failuresLeft_ = 0;
    failureStatus_ = DependencyStatus::UnavailableOther;
    checksStarted_ = 0;
    callbacksRun_ = 0;
    collectionEnabled_ = false;
}

}  // namespace backends
