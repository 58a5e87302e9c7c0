#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {

bool Routine::await_suspend(Handle awaiting) noexcept {
    // The child runs at once, up to its first wait, as part of the awaiting routine.
    Handle child = Release();
    child.promise().parent = awaiting;
    awaiting.promise().child = child;
    child.resume();
    if (!child.done()) return true;
    // Finished without waiting: go straight on.
    awaiting.promise().child = {};
    childError_ = child.promise().error;
    child.destroy();
    return false;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::time() + static_cast<double>(seconds);
}

}  // namespace engine
