#pragma once
// The service's side of an asynchronous task: makes the task and completes it.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "monetisation/BackendTask.h"

namespace Kembra {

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

}  // namespace Kembra
