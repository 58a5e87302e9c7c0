#pragma once
// The framework's publish-and-subscribe bus. Announced events are queued and delivered on a later
// frame, one event per frame, to every callback subscribed to the event's type, in subscription order.
// Main thread only.
#include <any>
#include <deque>
#include <optional>
#include <vector>

#include "app/EventCallback.h"
#include "app/EventType.h"
#include "app/Singleton.h"

namespace Kembra {

class EventManager : public Singleton<EventManager> {
public:
    struct Event {
        EventType type;
        /// The payload; empty for none.
        std::any data;
    };

    EventManager();

    /// Adds `action` to the slot of `type` unless it is already there.
    void Subscribe(EventType type, EventCallback action);
    void Unsubscribe(EventType type, EventCallback action);
    /// Queues an event; returns at once.
    void Annouce(EventType type, std::any data = {});
    /// Delivers at most one queued event. An error raised by a callback passes on to the caller; the
    /// event has already left the queue and its later callbacks are not called.
    void Dispatch();

    std::size_t QueuedCount() const { return events.size(); }
    std::size_t SlotCount() const { return actions.size(); }

protected:
    void Awake() override;
    void Update() override { Dispatch(); }

private:
    /// One slot per EventType value: none, or the subscribed callbacks in order.
    std::vector<std::optional<std::vector<EventCallback>>> actions;
    std::deque<Event> events;
};

}  // namespace Kembra
