/*
 * Calls are noted in the shared call journal first and then stored behind one mutex, which the
 * queries also take; recording does not check for initialisation, so events that come before
 * Initialize are kept too.
 */
#include "backends/SecondAnalytics.h"

#include "backends/CallJournal.h"

namespace backends {

namespace {
constexpr const char* kService = "second-analytics";
}

SecondAnalytics& SecondAnalytics::Instance() {
    static SecondAnalytics service;
    return service;
}

void SecondAnalytics::Initialize() {
    CallJournal::Record(kService, "Initialize");
    std::lock_guard guard(lock_);
    initialized_ = true;
}

void SecondAnalytics::RecordEvent(std::string_view name) {
    CallJournal::Record(kService, "RecordEvent", {{"name", std::string(name)}});
    std::lock_guard guard(lock_);
    events_.emplace_back(name);
}

bool SecondAnalytics::IsInitialized() const {
    std::lock_guard guard(lock_);
    return initialized_;
}

std::vector<std::string> SecondAnalytics::RecordedEvents() const {
    std::lock_guard guard(lock_);
    // Copied while the lock is held, so the caller can walk the list as more events arrive.
    return events_;
}

void SecondAnalytics::Reset() {
    std::lock_guard guard(lock_);
    initialized_ = false;
    events_.clear();
}

}  // namespace backends
