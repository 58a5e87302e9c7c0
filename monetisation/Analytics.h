#pragma once
// The analytics queue: logs named events, with up to two string parameters, to the analytics back end
// and, by name only, to the second analytics service. Events logged before the back end is ready
// (FirebaseReadiness, which the boot object sets) are queued and sent, oldest first, once it is. Failures of the back
// end are logged and never reach the caller. Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "monetisation/FirebaseEvent.h"

namespace Kembra {

class Analytics : public Singleton<Analytics> {
public:
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const std::string& param1Name, const std::string& param1Value,
                  const std::string& param2Name, const std::string& param2Value);

    /// Events waiting for the back end, oldest first.
    const std::deque<FirebaseEvent>& QueuedEvents() const { return _firebaseEvents; }

protected:
    /// Initialises the second analytics service.
    void Awake() override;
    /// Sends the queued events once the back end is ready.
    void Update() override;

private:
    void Log(const std::string& eventName, std::optional<std::vector<AnalyticsParameter>> parameters);
    /// Sends the queued events, oldest first, until none is left.
    void Flush();
    /// Sends one event; a failure of the back end is logged and the event dropped.
    static void Send(const FirebaseEvent& event);

    std::deque<FirebaseEvent> _firebaseEvents;
};

}  // namespace Kembra
