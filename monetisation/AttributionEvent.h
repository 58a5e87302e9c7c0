#pragma once
// One event for the attribution service: its token and the callback parameters added to it.
#include <string>
#include <utility>
#include <vector>

namespace Kembra {

struct AttributionEvent {
    std::string token;
    /// Name and value, in the order added.
    std::vector<std::pair<std::string, std::string>> callbackParameters;

    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void AddCallbackParameter(std::string name, std::string value) {
        callbackParameters.emplace_back(std::move(name), std::move(value));
    }
};

}  // namespace Kembra
