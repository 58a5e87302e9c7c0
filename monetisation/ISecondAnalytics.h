#pragma once
// The second analytics service, an outside service that records events by name only.
#include <string_view>

namespace Kembra {

class ISecondAnalytics {
public:
    static ISecondAnalytics& Instance();
    virtual ~ISecondAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void RecordEvent(std::string_view name) = 0;
};

}  // namespace Kembra
