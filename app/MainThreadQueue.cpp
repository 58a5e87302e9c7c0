/*
 * A mutex guards the one list that posters append to and Drain empties.
 */
#include "app/MainThreadQueue.h"

#include <utility>

namespace Kembra {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard guard(_lock);
    _pending.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard guard(_lock);
        // Swapped out so that the work runs unlocked: the mutex is not recursive, and a work item
        // may itself call Post.
        due.swap(_pending);
    }
    for (auto& work : due) work();
    return static_cast<int>(due.size());
}

bool MainThreadQueue::Empty() const {
    std::lock_guard guard(_lock);
    return _pending.empty();
}

}  // namespace Kembra
