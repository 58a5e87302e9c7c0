/*
 * Records each request to the attribution service in the call journal and keeps its data in memory
 * for reading back. Start, TrackEvent and GetGoogleAdId write their journal line before they take
 * lock_, and the journal ties them to the main thread. lock_ guards the configuration, the tracked
 * events and the advertising id. The id is copied under that lock and handed to the callback on
 * worker_'s thread.
 */
#include "backends/Attribution.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "backends/CallJournal.h"

namespace backends {

using Kembra::AttributionConfig;

namespace {

constexpr const char* kService = "attribution";

const char* NameOf(AttributionConfig::Environment environment) {
    return environment == AttributionConfig::Environment::Sandbox ? "sandbox" : "production";
}

const char* NameOf(AttributionConfig::LogLevel level) {
    switch (level) {
        case AttributionConfig::LogLevel::Verbose:
            return "verbose";
        case AttributionConfig::LogLevel::Debug:
            return "debug";
        case AttributionConfig::LogLevel::Info:
            return "info";
        case AttributionConfig::LogLevel::Warn:
            return "warn";
        case AttributionConfig::LogLevel::Error:
            return "error";
        case AttributionConfig::LogLevel::Assert:
            return "assert";
        case AttributionConfig::LogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a level outside the enumerators above, such as one cast from an integer.
    return "?";
}

}  // namespace

Attribution& Attribution::Instance() {
    static Attribution service;
    return service;
}

void Attribution::Start(const AttributionConfig& config) {
    CallJournal::Record(kService, "Start",
                        {{"appToken", config.appToken},
                         {"environment", NameOf(config.environment)},
                         {"logLevel", NameOf(config.logLevel)},
                         {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                         {"sendInBackground", config.sendInBackground},
                         {"eventBuffering", config.eventBufferingEnabled},
                         {"launchDeferredDeeplink", config.launchDeferredDeeplink},
                         {"callbackReceiverName", config.callbackReceiverName}});
    std::lock_guard guard(lock_);
    config_ = config;
}

void Attribution::TrackEvent(const Kembra::AttributionEvent& event) {
    // Starts as an object rather than null, so an event without parameters is journaled with {}.
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [name, value] : event.callbackParameters) parameters[name] = value;
    CallJournal::Record(kService, "TrackEvent", {{"token", event.token}, {"callbackParameters", parameters}});
    std::lock_guard guard(lock_);
    tracked_.push_back(event);
}

void Attribution::GetGoogleAdId(std::function<void(std::string)> onReceived) {
    CallJournal::Record(kService, "GetGoogleAdId");
    std::string id;
    {
        std::lock_guard guard(lock_);
        id = advertisingId_;
    }
    // The job holds its own copy of the id, so a later SetAdvertisingId does not change an answer
    // already on its way. The callback runs with lock_ free and may call the getters, but not
    // Reset or WaitUntilIdle, which would wait for the very job they run in.
    worker_.Post([onReceived = std::move(onReceived), id = std::move(id)] {
        if (onReceived) onReceived(id);
    });
}

bool Attribution::IsStarted() const {
    std::lock_guard guard(lock_);
    return config_.has_value();
}

std::optional<AttributionConfig> Attribution::StartedWith() const {
    std::lock_guard guard(lock_);
    return config_;
}

std::vector<Kembra::AttributionEvent> Attribution::TrackedEvents() const {
    std::lock_guard guard(lock_);
    return tracked_;
}

void Attribution::SetAdvertisingId(std::string id) {
    std::lock_guard guard(lock_);
    advertisingId_ = std::move(id);
}

void Attribution::Reset() {
    // Waits before locking: a callback still running may need lock_, and holding it here would
    // block both threads for good.
    worker_.WaitUntilIdle();
    std::lock_guard guard(lock_);
    config_.reset();
    tracked_.clear();
    advertisingId_ = DefaultAdvertisingId;
}

}  // namespace backends
