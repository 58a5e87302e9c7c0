/*
 * Passes each logged event to two services, holding back those for the first until it is ready.
 * The LogEvent overloads all go through Log, which either sends or queues, and Update empties the
 * queue when no further event comes to do it. The queue has no lock, so calls must stay on one
 * thread.
 */
#include "monetisation/Analytics.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "monetisation/FirebaseReadiness.h"
#include "monetisation/IAnalyticsBackend.h"
#include "monetisation/ISecondAnalytics.h"

namespace Kembra {

void Analytics::Awake() { ISecondAnalytics::Instance().Initialize(); }

void Analytics::LogEvent(const std::string& eventName) { Log(eventName, std::nullopt); }

void Analytics::LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue) {
    Log(eventName, std::vector<AnalyticsParameter>{{paramName, paramValue}});
}

void Analytics::LogEvent(const std::string& eventName, const std::string& param1Name, const std::string& param1Value,
                         const std::string& param2Name, const std::string& param2Value) {
    Log(eventName, std::vector<AnalyticsParameter>{{param1Name, param1Value}, {param2Name, param2Value}});
}

// If A and B are queued and C is logged once the back end is ready but before the next Update, the
// back end receives A, B, C.
void Analytics::Log(const std::string& eventName, std::optional<std::vector<AnalyticsParameter>> parameters) {
    FirebaseEvent event(eventName, std::move(parameters));
    if (FirebaseReadiness::IsReady()) {
        // Events still queued from before go first, so that the back end sees the calls' order.
        Flush();
        Send(event);
    } else {
        _firebaseEvents.push_back(std::move(event));
    }
    // The second service is told at once, whether or not the first is ready.
    ISecondAnalytics::Instance().RecordEvent(eventName);
}

void Analytics::Update() {
    if (FirebaseReadiness::IsReady()) Flush();
}

void Analytics::Flush() {
    while (!_firebaseEvents.empty()) {
        FirebaseEvent event = std::move(_firebaseEvents.front());
        // Removed before sending, so a failing event cannot block those behind it.
        _firebaseEvents.pop_front();
        Send(event);
    }
}

void Analytics::Send(const FirebaseEvent& event) {
    try {
        IAnalyticsBackend& backend = IAnalyticsBackend::Instance();
        if (event.Parameters())
            backend.LogEvent(event.Name(), *event.Parameters());
        else
            backend.LogEvent(event.Name());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Firebase analytics exception: ") + error.what());
    }
}

}  // namespace Kembra
