#pragma once
// Routines: C++20 coroutines owned by a behaviour, the engine's way to wait across frames.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // seconds of game time
//       light.SetActive(false);
//       co_await NextFrame();            // resume on the next frame
//       co_await Fade();                 // run another routine to its end, then go on
//   }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        /// Game time at which the routine may go on; negative means "on the next frame".
        double wakeAt = -1.0;
        /// A routine this one waits for; it is run first.
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Awaiting a routine runs it to its end before the awaiting one goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const {
        if (childError_) std::rethrow_exception(childError_);
    }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
    /// Error of an awaited routine that ended without waiting; raised in the awaiting one.
    std::exception_ptr childError_;
};

/// Waits the given seconds of game time: the routine goes on at the first frame at or after that time.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt = -1.0; }
    void await_resume() const noexcept {}
};

/// Names a started routine so that it can be stopped; a finished or stopped routine's handle is stale.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
