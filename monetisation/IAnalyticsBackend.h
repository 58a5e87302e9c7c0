#pragma once
// The analytics back end, an outside service: its dependency check, data-collection switch, events with
// string parameters, user id, and its remote-configuration service. The executable registers the
// implementation at start-up; Instance() gives the one of the process.
#include <string>
#include <string_view>
#include <vector>

#include "app/Implementation.h"
#include "monetisation/AnalyticsParameter.h"
#include "monetisation/BackendTask.h"
#include "monetisation/DependencyStatus.h"
#include "monetisation/IRemoteConfig.h"

namespace Kembra {

class IAnalyticsBackend {
public:
    /// The implementation registered at start-up (Implementation<IAnalyticsBackend>).
    static IAnalyticsBackend& Instance() { return Implementation<IAnalyticsBackend>::Get(); }
    virtual ~IAnalyticsBackend() = default;

    /// Starts checking (and fixing) the back end's dependencies; the task completes on a worker thread.
    virtual BackendTask<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Logs an event by name alone. May throw std::exception when the back end fails.
    virtual void LogEvent(std::string_view name) = 0;
    /// Logs an event with its parameters, in order. May throw std::exception when the back end fails.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    /// The default instance of the remote-configuration service.
    virtual IRemoteConfig& RemoteConfig() = 0;
};

}  // namespace Kembra
