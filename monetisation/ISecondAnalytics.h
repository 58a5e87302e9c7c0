#pragma once
// The second analytics service, an outside service that records events by name only.
#include <string_view>

#include "app/Implementation.h"

namespace Kembra {

class ISecondAnalytics {
public:
    /// The implementation registered at start-up (Implementation<ISecondAnalytics>).
    static ISecondAnalytics& Instance() { return Implementation<ISecondAnalytics>::Get(); }
    virtual ~ISecondAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void RecordEvent(std::string_view name) = 0;
};

}  // namespace Kembra
