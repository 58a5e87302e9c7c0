#include "backends/RealTimeScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace backends {

RealTimeScheduler& RealTimeScheduler::Instance() {
    static RealTimeScheduler scheduler;
    return scheduler;
}

void RealTimeScheduler::JoinCurrentRun() {
    const std::uint64_t run = engine::Engine::RunId();
    if (run_ == run) return;
    run_ = run;
    pending_.clear();
    engine::Engine::Current().AddStageHook(engine::Engine::Stage::Navigation, [this, run] {
        if (run_ == run) Tick();
    });
}

void RealTimeScheduler::After(double seconds, std::function<void()> work) {
    JoinCurrentRun();
    pending_.push_back({engine::Time::realtimeSinceStartup() + std::max(0.0, seconds), nextOrder_++, std::move(work)});
}

std::size_t RealTimeScheduler::PendingCount() {
    JoinCurrentRun();
    return pending_.size();
}

void RealTimeScheduler::Tick() {
    // A small tolerance, so that work due "after 3 s" runs on the frame the clock reads 3 s.
    const double now = engine::Time::realtimeSinceStartup() + 1e-9;
    // Plain partition and sort: no allocation per frame, and the order of equal due times comes from
    // each entry's number, not from its place in the list.
    auto notDue = std::partition(pending_.begin(), pending_.end(), [now](const Entry& e) { return e.due <= now; });
    if (notDue == pending_.begin()) return;
    due_.clear();
    std::move(pending_.begin(), notDue, std::back_inserter(due_));
    pending_.erase(pending_.begin(), notDue);
    std::sort(due_.begin(), due_.end(),
              [](const Entry& a, const Entry& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    // Work scheduled while these run goes to `pending_` and waits for a later frame.
    for (Entry& entry : due_) entry.work();
    due_.clear();
}

}  // namespace backends
