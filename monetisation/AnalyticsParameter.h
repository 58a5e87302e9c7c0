#pragma once
// One parameter of an analytics event: a name and a string value.
#include <string>

namespace Kembra {

struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace Kembra
