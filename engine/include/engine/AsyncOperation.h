#pragma once
// The progress of a scene load or unload that finishes on a later frame. Copies share one state.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->done; }
    /// True when the operation ended without doing its work (an unknown scene, say).
    bool failed() const { return state_->failed; }
    /// Runs `callback` when the operation is done (at once if it already is).
    void OnCompleted(std::function<void()> callback) const {
        if (state_->done) {
            callback();
            return;
        }
        state_->callbacks.push_back(std::move(callback));
    }
    /// Marks the operation done and runs its callbacks (engine use).
    void Finish(bool failed = false) const {
        if (state_->done) return;
        state_->done = true;
        state_->failed = failed;
        auto callbacks = std::move(state_->callbacks);
        for (auto& c : callbacks) c();
    }

private:
    struct State {
        bool done = false;
        bool failed = false;
        std::vector<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
