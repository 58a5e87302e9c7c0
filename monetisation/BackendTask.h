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

namespace Kembra {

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

}  // namespace Kembra
