#pragma once
// The attribution service, an outside service: started with an app token and settings, it tracks
// events by token and gives the device's advertising id asynchronously.
#include <functional>
#include <string>

#include "app/Implementation.h"
#include "monetisation/AttributionConfig.h"
#include "monetisation/AttributionEvent.h"

namespace Kembra {

class IAttribution {
public:
    /// The implementation registered at start-up (Implementation<IAttribution>).
    static IAttribution& Instance() { return Implementation<IAttribution>::Get(); }
    virtual ~IAttribution() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    /// Asks for the device's Google advertising id. NOTE: `onReceived` runs later on a worker thread of
    /// the service, with the id or an empty text when the device has none.
    virtual void GetGoogleAdId(std::function<void(std::string)> onReceived) = 0;
};

}  // namespace Kembra
