/*
 * Checks the event bus: announcing only queues an event, and each dispatch takes one event off the
 * queue and calls its subscribers in turn. Most tests call Dispatch directly to control delivery;
 * the frame test lets the engine's step do it. A shared Listener writes down what arrives, so one
 * list shows the order, the payload and any missing or doubled call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "tests/support/EngineTest.h"

using Kembra::EventCallback;
using Kembra::EventManager;
using Kembra::EventType;

namespace {

/// Records what each of its two subscribers received, as "name:payload".
struct Listener {
    std::vector<std::string> heard;
    void First(const std::any& data) { heard.push_back("first:" + Text(data)); }
    void Second(const std::any& data) { heard.push_back("second:" + Text(data)); }
    void Throws(const std::any&) { throw std::runtime_error("subscriber failed"); }
    // An event announced without a payload reads "none", and a payload of any type but std::string
    // reads "?".
    static std::string Text(const std::any& data) {
        if (!data.has_value()) return "none";
        // The pointer form of any_cast gives null on another type instead of throwing. The tests
        // therefore announce std::string objects, as a bare literal would be stored as a const
        // char*.
        if (auto* s = std::any_cast<std::string>(&data)) return *s;
        return "?";
    }
};

class EventBus : public testsupport::EngineTest {
protected:
    EventManager& bus = *EventManager::Instance();
    Listener listener;
    // The callback keeps the listener's address, so the listener must outlive every dispatch that
    // may reach it.
    EventCallback first = EventCallback::Of<&Listener::First>(&listener);
    EventCallback second = EventCallback::Of<&Listener::Second>(&listener);
};

TEST_F(EventBus, HasOneSlotPerEventType) {
    EXPECT_EQ(bus.SlotCount(), 15u);
    EXPECT_EQ(bus.SlotCount(), Kembra::EnumMembers<EventType>::Count) << "the slots follow the enumeration";
}

TEST_F(EventBus, DeliversOneEventPerFrameInAnnouncementOrder) {
    bus.Subscribe(EventType::CoinAmountChanged, first);
    bus.Subscribe(EventType::VipChanged, second);
    bus.Annouce(EventType::CoinAmountChanged, std::string("a"));
    bus.Annouce(EventType::VipChanged, std::string("b"));
    bus.Annouce(EventType::CoinAmountChanged, std::string("c"));
    EXPECT_TRUE(listener.heard.empty());
    std::vector<std::vector<std::string>> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        // Cleared before each step, so every entry of perFrame holds that frame's deliveries
        // alone; the fourth is empty because three events were announced.
        listener.heard.clear();
        Step();
        perFrame.push_back(listener.heard);
    }
    EXPECT_EQ(perFrame, (std::vector<std::vector<std::string>>{{"first:a"}, {"second:b"}, {"first:c"}, {}}));
}

TEST_F(EventBus, EventNobodyWantsIsDroppedByOneDispatch) {
    bus.Annouce(EventType::ConfigsLoaded);
    // An event without subscribers still uses up a dispatch and does not wait for a later
    // subscriber.
    bus.Dispatch();
    EXPECT_EQ(bus.QueuedCount(), 0u);
    bus.Dispatch();  // empty queue: nothing happens
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

TEST_F(EventBus, SameCallbackSubscribedTwiceHearsOnce) {
    bus.Subscribe(EventType::LevelComplete, first);
    // The repeated subscription is ignored, so one event gives one entry and not two.
    bus.Subscribe(EventType::LevelComplete, first);
    bus.Annouce(EventType::LevelComplete);
    bus.Dispatch();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"first:none"}));
}

TEST_F(EventBus, CallbacksRunInSubscriptionOrderWithTheSamePayload) {
    // Second is subscribed first on purpose, so that the expected order can come only from the
    // subscriptions.
    bus.Subscribe(EventType::NewItem, second);
    bus.Subscribe(EventType::NewItem, first);
    bus.Annouce(EventType::NewItem, std::string("pad"));
    bus.Dispatch();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"second:pad", "first:pad"}));
}

TEST_F(EventBus, AfterTheLastUnsubscribeEventsAreDropped) {
    bus.Subscribe(EventType::RestartLevel, first);
    bus.Subscribe(EventType::RestartLevel, second);
    bus.Unsubscribe(EventType::RestartLevel, first);
    // Announced while Second is still subscribed, so this event accounts for the single entry
    // expected below.
    bus.Annouce(EventType::RestartLevel);
    bus.Dispatch();
    bus.Unsubscribe(EventType::RestartLevel, second);
    bus.Unsubscribe(EventType::RestartLevel, second);  // already gone: nothing happens
    bus.Annouce(EventType::RestartLevel);
    bus.Dispatch();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"second:none"}));
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

TEST_F(EventBus, SameMethodOnAnotherObjectIsAnotherSubscriber) {
    Listener other;
    bus.Subscribe(EventType::ThemeChanged, first);
    // Callbacks are told apart by object as well as by method, so this does not count as a
    // duplicate of first.
    bus.Subscribe(EventType::ThemeChanged, EventCallback::Of<&Listener::First>(&other));
    bus.Annouce(EventType::ThemeChanged);
    bus.Dispatch();
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(other.heard.size(), 1u);
}

TEST_F(EventBus, FailingSubscriberStopsThatEventOnly) {
    bus.Subscribe(EventType::BuyCharacter, EventCallback::Of<&Listener::Throws>(&listener));
    bus.Subscribe(EventType::BuyCharacter, first);
    bus.Annouce(EventType::BuyCharacter);
    bus.Annouce(EventType::BuyCharacter);
    // The exception reaches the caller of Dispatch and the subscriber after it is not called. The
    // failed event has already left the queue, so one of the two remains and it is not delivered
    // again.
    EXPECT_THROW(bus.Dispatch(), std::runtime_error);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(bus.QueuedCount(), 1u);
}

TEST_F(EventBus, SubscriberMayUnsubscribeWhileHearing) {
    struct Once {
        EventManager* bus;
        int heard = 0;
        void Hear(const std::any&) {
            ++heard;
            // A freshly built callback for the same object and method equals the subscribed one,
            // so no handle needs to be kept for unsubscribing.
            bus->Unsubscribe(EventType::IapPurchased, EventCallback::Of<&Once::Hear>(this));
        }
    } once{&bus};
    bus.Subscribe(EventType::IapPurchased, EventCallback::Of<&Once::Hear>(&once));
    bus.Subscribe(EventType::IapPurchased, first);
    bus.Annouce(EventType::IapPurchased);
    bus.Annouce(EventType::IapPurchased);
    bus.Dispatch();
    bus.Dispatch();
    EXPECT_EQ(once.heard, 1);
    // Removing the earlier subscriber during delivery must not make the bus skip the next one:
    // first hears both events.
    EXPECT_EQ(listener.heard.size(), 2u);
}

}  // namespace
