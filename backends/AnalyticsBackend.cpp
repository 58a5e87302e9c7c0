/*
 * Answers analytics calls in memory and records the calls the game makes in the journal. Events,
 * the user id and the collection switch are handled on the calling thread, while a dependency
 * check has its outcome chosen there and is completed on the worker. The worker also runs the
 * remote-configuration jobs, so a held check keeps them waiting too. lock_ guards the state shared
 * between the threads and is let go before a task completes.
 */
#include "backends/AnalyticsBackend.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "backends/CallJournal.h"

namespace backends {

using Kembra::AnalyticsParameter;
using Kembra::BackendTask;
using Kembra::BackendTaskSource;
using Kembra::DependencyStatus;

namespace {
constexpr const char* kService = "analytics";
}

AnalyticsBackend& AnalyticsBackend::Instance() {
    static AnalyticsBackend backend;
    return backend;
}

// worker_ is declared after remoteConfig_ and so does not exist yet at this point. The function
// passed in may only be called once construction is over.
AnalyticsBackend::AnalyticsBackend()
    : remoteConfig_([this](std::function<void()> job) { worker_.Post(std::move(job)); }) {}

BackendTask<DependencyStatus> AnalyticsBackend::CheckAndFixDependenciesAsync() {
    CallJournal::Record(kService, "CheckAndFixDependenciesAsync");
    DependencyStatus status = DependencyStatus::Available;
    {
        // The outcome is fixed at the call, not on completion: after FailNextChecks(2) the next
        // two calls fail and the third is Available, however long the checks are held.
        std::lock_guard guard(lock_);
        ++checksStarted_;
        if (failuresLeft_ > 0) {
            --failuresLeft_;
            status = failureStatus_;
        }
    }
    BackendTaskSource<DependencyStatus> source([this](std::function<void()> job) { worker_.Post(std::move(job)); });
    BackendTask<DependencyStatus> task = source.Task();
    // The job keeps its own copy of the source, because the local one is gone by the time a held
    // check completes.
    worker_.Post([this, source, status] { CompleteCheck(source, status); });
    return task;
}

void AnalyticsBackend::CompleteCheck(BackendTaskSource<DependencyStatus> source, DependencyStatus status) {
    {
        // The wait gives up the lock while it sleeps, so ReleaseChecks can get in. The block ends
        // before SetResult because lock_ is not recursive: a callback run from there that asked
        // this object for anything would otherwise deadlock.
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

void AnalyticsBackend::LogEvent(std::string_view name) { Log(name, std::nullopt); }

void AnalyticsBackend::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    Log(name, parameters);
}

// Without parameters the journal entry has no "parameters" field, while an empty list gives an
// empty object. If a name occurs twice, the journal shows the last value and logged_ keeps both.
void AnalyticsBackend::Log(std::string_view name, std::optional<std::vector<AnalyticsParameter>> parameters) {
    nlohmann::json fields{{"name", std::string(name)}};
    if (parameters) {
        nlohmann::json values = nlohmann::json::object();
        for (const AnalyticsParameter& parameter : *parameters) values[parameter.name] = parameter.value;
        fields["parameters"] = values;
    }
    bool fail = false;
    {
        std::lock_guard guard(lock_);
        fail = failingEvents_.contains(name);
        // The parameters are moved away here, so the journal fields must be built before this. A
        // failing event is not added to logged_.
        if (!fail) logged_.push_back({std::string(name), std::move(parameters)});
    }
    if (fail) fields["failed"] = true;
    // Recorded before the throw, so that a failed event still appears in the journal, marked as
    // failed.
    CallJournal::Record(kService, "LogEvent", fields);
    if (fail) throw std::runtime_error("analytics back end stand-in: LogEvent(" + std::string(name) + ") failed");
}

void AnalyticsBackend::SetUserId(std::string_view id) {
    CallJournal::Record(kService, "SetUserId", {{"id", std::string(id)}});
    std::lock_guard guard(lock_);
    userId_ = std::string(id);
}

std::string AnalyticsBackend::UserId() const {
    std::lock_guard guard(lock_);
    return userId_;
}

std::vector<AnalyticsBackend::LoggedEvent> AnalyticsBackend::LoggedEvents() const {
    std::lock_guard guard(lock_);
    return logged_;
}

void AnalyticsBackend::FailNextChecks(int count, DependencyStatus status) {
    std::lock_guard guard(lock_);
    // Replaces the count instead of adding to it: a call with 2 followed by one with 1 leaves one
    // failure.
    failuresLeft_ = count;
    failureStatus_ = status;
}

void AnalyticsBackend::HoldChecks() {
    std::lock_guard guard(lock_);
    holding_ = true;
}

void AnalyticsBackend::ReleaseChecks() {
    {
        // The flag changes under the lock so that a check about to sleep cannot miss the
        // notification that follows.
        std::lock_guard guard(lock_);
        holding_ = false;
    }
    released_.notify_all();
}

void AnalyticsBackend::FailEventsNamed(std::string name) {
    std::lock_guard guard(lock_);
    failingEvents_.insert(std::move(name));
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
    // The order matters: waiting for the worker with a check still held would never end, and
    // taking lock_ before the wait would block CompleteCheck. Once the worker is idle, no earlier
    // check can raise the counts after they are cleared.
    ReleaseChecks();
    worker_.WaitUntilIdle();
    remoteConfig_.Reset();
    std::lock_guard guard(lock_);
    failuresLeft_ = 0;
    failureStatus_ = DependencyStatus::UnavailableOther;
    checksStarted_ = 0;
    callbacksRun_ = 0;
    collectionEnabled_ = false;
    failingEvents_.clear();
    userId_.clear();
    logged_.clear();
}

}  // namespace backends
