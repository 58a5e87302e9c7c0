#pragma once
// Stand-in for the second analytics service: records its initialisation and each event name.
#include <mutex>
#include <string>
#include <vector>

#include "monetisation/ISecondAnalytics.h"

namespace backends {

class SecondAnalytics final : public Kembra::ISecondAnalytics {
public:
    static SecondAnalytics& Instance();

    void Initialize() override;
    void RecordEvent(std::string_view name) override;

    bool IsInitialized() const;
    /// Every recorded name, oldest first.
    std::vector<std::string> RecordedEvents() const;
    /// Forgets everything (tests).
    void Reset();

private:
    SecondAnalytics() = default;
    mutable std::mutex lock_;
    bool initialized_ = false;
    std::vector<std::string> events_;
};

}  // namespace backends
