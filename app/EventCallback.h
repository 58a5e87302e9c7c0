#pragma once
// A subscriber of the event bus: a method bound to its object, or a free function, taking the event's
// payload. Two callbacks are equal when they call the same method on the same object, so subscribing
// twice is detected and unsubscribing needs no token.
#include <any>

namespace Kembra {

class EventCallback {
public:
    using Payload = std::any;

    /// `Method` of `target`, e.g. EventCallback::Of<&Shop::OnCoins>(this).
    template <auto Method, class C>
    static EventCallback Of(C* target) {
        return EventCallback(target, &CallMethod<Method, C>);
    }
    /// A free function taking the payload.
    template <void (*Function)(const Payload&)>
    static EventCallback Of() {
        return EventCallback(nullptr, &CallFunction<Function>);
    }

    void operator()(const Payload& data) const { invoke_(target_, data); }
    bool operator==(const EventCallback&) const = default;

private:
    using Invoke = void (*)(void* target, const Payload& data);
    EventCallback(void* target, Invoke invoke) : target_(target), invoke_(invoke) {}

    template <auto Method, class C>
    static void CallMethod(void* target, const Payload& data) {
        (static_cast<C*>(target)->*Method)(data);
    }
    template <void (*Function)(const Payload&)>
    static void CallFunction(void*, const Payload& data) {
        Function(data);
    }

    void* target_;
    Invoke invoke_;
};

}  // namespace Kembra
