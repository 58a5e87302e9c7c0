#pragma once
// One analytics event held back until the analytics back end is ready.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "monetisation/AnalyticsParameter.h"

namespace Kembra {

class FirebaseEvent {
public:
    FirebaseEvent(std::string name, std::optional<std::vector<AnalyticsParameter>> parameters)
        : name_(std::move(name)), parameters_(std::move(parameters)) {}

    const std::string& Name() const { return name_; }
    /// None for an event logged by name alone.
    const std::optional<std::vector<AnalyticsParameter>>& Parameters() const { return parameters_; }

private:
    std::string name_;
    std::optional<std::vector<AnalyticsParameter>> parameters_;
};

}  // namespace Kembra
