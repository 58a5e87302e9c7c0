#pragma once
// The asynchronous task of an outside service: it completes once with a result, and hands that result
// to the callbacks attached with ContinueWith. NOTE: callbacks run on a worker thread of the service,
// never on the caller's thread; a caller that needs the engine must hand the result to the main thread.
#include <cassert>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace backends {

/// Outcome of the analytics back end's dependency check; only Available lets the back end be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

template <class T>
class BackendTaskSource;

/// A handle on a task's shared state; copies name the same task.
template <class T>
class BackendTask {
public:
    using Callback = std::function<void(const BackendTask&)>;

    bool IsCompleted() const {
        std::lock_guard guard(state_->lock);
        return state_->result.has_value();
    }
    /// The result. [Limit: only once IsCompleted()]
    T Result() const {
        std::lock_guard guard(state_->lock);
        assert(state_->result && "Result() of a task that has not completed");
        return *state_->result;
    }
    /// Runs `callback` with this task once it has completed, on a worker thread: on the completing
    /// thread, or queued on the service's worker when the task is already complete.
    void ContinueWith(Callback callback) {
        std::unique_lock guard(state_->lock);
        if (!state_->result) {
            state_->callbacks.push_back(std::move(callback));
            return;
        }
        guard.unlock();
        state_->runOnWorker([task = *this, callback = std::move(callback)] { callback(task); });
    }

private:
    friend class BackendTaskSource<T>;
    struct State {
        std::mutex lock;
        std::optional<T> result;
        std::vector<Callback> callbacks;
        /// Puts a job on the service's worker thread.
        std::function<void(std::function<void()>)> runOnWorker;
    };
    explicit BackendTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

/// The service's side of a task: makes it and completes it.
template <class T>
class BackendTaskSource {
public:
    /// `runOnWorker` queues a job on the service's worker thread (for callbacks attached late).
    explicit BackendTaskSource(std::function<void(std::function<void()>)> runOnWorker)
        : state_(std::make_shared<typename BackendTask<T>::State>()) {
        state_->runOnWorker = std::move(runOnWorker);
    }
    BackendTask<T> Task() const { return BackendTask<T>(state_); }
    /// Completes the task and runs the attached callbacks on the calling thread. A second call does nothing.
    void SetResult(T result) {
        std::vector<typename BackendTask<T>::Callback> callbacks;
        {
            std::lock_guard guard(state_->lock);
            if (state_->result) return;
            state_->result = std::move(result);
            callbacks.swap(state_->callbacks);
        }
        BackendTask<T> task(state_);
        for (auto& callback : callbacks) callback(task);
    }

private:
    std::shared_ptr<typename BackendTask<T>::State> state_;
};

}  // namespace backends
