#include "app/EventManager.h"

#include <algorithm>

namespace Kembra {

namespace {
/// One slot per member of the enumeration: a new member gets its slot without a change here.
constexpr std::size_t SlotsNeeded = EnumMembers<EventType>::Count;
}  // namespace

EventManager::EventManager() { actions.reserve(SlotsNeeded); }

void EventManager::Awake() {
    for (std::size_t i = 0; i < SlotsNeeded; ++i) actions.emplace_back();
}

namespace {
bool Valid(EventType type, std::size_t slots) {
    auto index = static_cast<std::int32_t>(type);
    return index >= 0 && static_cast<std::size_t>(index) < slots;
}
}  // namespace

void EventManager::Subscribe(EventType type, EventCallback action) {
    if (!Valid(type, actions.size())) return;
    auto& slot = actions[static_cast<std::size_t>(type)];
    if (!slot) {
        slot.emplace(1, action);
        return;
    }
    if (std::find(slot->begin(), slot->end(), action) != slot->end()) return;
    slot->push_back(action);
}

void EventManager::Unsubscribe(EventType type, EventCallback action) {
    if (!Valid(type, actions.size())) return;
    auto& slot = actions[static_cast<std::size_t>(type)];
    if (!slot) return;
    std::erase(*slot, action);
    if (slot->empty()) slot.reset();
}

void EventManager::Annouce(EventType type, std::any data) { events.push_back({type, std::move(data)}); }

void EventManager::Dispatch() {
    if (events.empty()) return;
    Event event = std::move(events.front());
    events.pop_front();
    if (!Valid(event.type, actions.size())) return;
    const auto& slot = actions[static_cast<std::size_t>(event.type)];
    if (!slot) return;
    // A copy: callbacks may subscribe or unsubscribe while the event is delivered.
    std::vector<EventCallback> callbacks = *slot;
    for (const EventCallback& callback : callbacks) callback(event.data);
}

}  // namespace Kembra
