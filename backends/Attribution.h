#pragma once
// Stand-in for the attribution service: records its start with every setting and each tracked event
// with its token and callback parameters, and gives the device's advertising id on its own worker
// thread, as the real service may. Tests set the id (empty for a device without one) and read back
// what was tracked.
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/BackendWorker.h"
#include "monetisation/IAttribution.h"

namespace backends {

class Attribution final : public Kembra::IAttribution {
public:
    /// The id the stand-in's device reports unless told otherwise.
    static constexpr const char* DefaultAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

    static Attribution& Instance();

    void Start(const Kembra::AttributionConfig& config) override;
    void TrackEvent(const Kembra::AttributionEvent& event) override;
    void GetGoogleAdId(std::function<void(std::string)> onReceived) override;

    bool IsStarted() const;
    /// The settings of the latest start.
    std::optional<Kembra::AttributionConfig> StartedWith() const;
    /// Every tracked event, oldest first.
    std::vector<Kembra::AttributionEvent> TrackedEvents() const;

    // --- for tests ---
    void SetAdvertisingId(std::string id);
    /// Blocks until every id asked for has been delivered.
    void WaitUntilIdle() { worker_.WaitUntilIdle(); }
    std::thread::id WorkerThreadId() const { return worker_.ThreadId(); }
    /// Waits for the worker and forgets everything.
    void Reset();

private:
    Attribution() = default;

    mutable std::mutex lock_;
    std::optional<Kembra::AttributionConfig> config_;
    std::vector<Kembra::AttributionEvent> tracked_;
    std::string advertisingId_ = DefaultAdvertisingId;
    /// Declared last: it joins first, while the fields its jobs use still exist.
    BackendWorker worker_;
};

}  // namespace backends
