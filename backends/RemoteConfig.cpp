#include "backends/RemoteConfig.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "backends/CallJournal.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "monetisation/BackendTaskSource.h"

namespace backends {

using Kembra::BackendTask;
using Kembra::BackendTaskSource;
using Kembra::ConfigValue;

namespace {

constexpr const char* kService = "remote-config";

nlohmann::json ToJson(const ConfigValue& value) {
    if (value.IsString()) return value.StringValue();
    if (value.IsInteger()) return value.LongValue();
    if (value.IsDouble()) return value.DoubleValue();
    if (value.IsBool()) return value.BooleanValue();
    return nullptr;
}

/// A remote JSON scalar as a value; none for arrays, objects, null and integers beyond 64 bits.
std::optional<ConfigValue> FromJson(const nlohmann::json& json) {
    constexpr auto kRemote = ConfigValue::Source::Remote;
    if (json.is_string()) return ConfigValue(json.get<std::string>(), kRemote);
    if (json.is_boolean()) return ConfigValue(json.get<bool>(), kRemote);
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return ConfigValue(static_cast<std::int64_t>(number), kRemote);
    }
    if (json.is_number_integer()) return ConfigValue(json.get<std::int64_t>(), kRemote);
    if (json.is_number_float()) return ConfigValue(json.get<double>(), kRemote);
    return std::nullopt;
}

/// Whether a remote value may stand in for `fallback`: text for text, a number for a floating default,
/// an integer for an integer default, a bool for a bool. Any scalar goes for a key without a default.
bool Fits(const ConfigValue& remote, const ConfigValue* fallback) {
    if (!fallback || !fallback->HasValue()) return true;
    if (fallback->IsString()) return remote.IsString();
    if (fallback->IsDouble()) return remote.IsNumber();
    if (fallback->IsInteger()) return remote.IsInteger();
    return remote.IsBool();
}

}  // namespace

RemoteConfig::RemoteConfig(std::function<void(std::function<void()>)> runOnWorker)
    : runOnWorker_(std::move(runOnWorker)) {}

BackendTask<bool> RemoteConfig::SetDefaultsAsync(Defaults defaults) {
    // Key and value pairs, so that the record keeps the order they were handed over in.
    nlohmann::json published = nlohmann::json::array();
    for (const auto& [key, value] : defaults) published.push_back({key, ToJson(value)});
    CallJournal::Record(kService, "SetDefaultsAsync", {{"defaults", published}});

    BackendTaskSource<bool> source(runOnWorker_);
    BackendTask<bool> task = source.Task();
    runOnWorker_([this, source, defaults = std::move(defaults)]() mutable {
        {
            std::lock_guard guard(lock_);
            defaults_.clear();
            for (auto& [key, value] : defaults) defaults_[key] = ConfigValue(value);
        }
        source.SetResult(true);
    });
    return task;
}

BackendTask<bool> RemoteConfig::FetchAndActivateAsync() {
    const bool reachable =
        engine::Application::internetReachability() != engine::Application::Reachability::NotReachable;
    CallJournal::Record(kService, "FetchAndActivateAsync", {{"reachable", reachable}});
    // The data folder is read here, on the main thread; the worker only gets the path.
    std::filesystem::path file = engine::Application::persistentDataPath() / FileName;

    BackendTaskSource<bool> source(runOnWorker_);
    BackendTask<bool> task = source.Task();
    std::function<void()> fetch = [this, source, reachable, file = std::move(file)]() mutable {
        source.SetResult(reachable && Fetch(file));
    };
    {
        std::lock_guard guard(lock_);
        if (holding_) {
            heldFetches_.push_back(std::move(fetch));
            return task;
        }
    }
    runOnWorker_(std::move(fetch));
    return task;
}

void RemoteConfig::HoldFetches() {
    std::lock_guard guard(lock_);
    holding_ = true;
}

void RemoteConfig::ReleaseFetches() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard guard(lock_);
        holding_ = false;
        held.swap(heldFetches_);
    }
    for (auto& fetch : held) runOnWorker_(std::move(fetch));
}

bool RemoteConfig::Fetch(const std::filesystem::path& file) {
    std::error_code ec;
    Values fetched;
    if (std::filesystem::exists(file, ec) && !ReadValues(file, fetched)) return false;
    std::lock_guard guard(lock_);
    activated_ = std::move(fetched);
    return true;
}

bool RemoteConfig::ReadValues(const std::filesystem::path& file, Values& out) const {
    std::ifstream in(file);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Warning(std::string("[RemoteConfig] ") + FileName +
                             " is not a JSON object; the values activated before stay");
        return false;
    }
    std::lock_guard guard(lock_);
    for (const auto& [key, json] : document.items()) {
        std::optional<ConfigValue> value = FromJson(json);
        auto fallback = defaults_.find(key);
        if (!value || !Fits(*value, fallback == defaults_.end() ? nullptr : &fallback->second)) {
            engine::Log::Warning(std::string("[RemoteConfig] ") + FileName + ": \"" + key +
                                 "\" does not fit the kind of its default; the default stands");
            continue;
        }
        out[key] = *value;
    }
    return true;
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard guard(lock_);
    if (auto found = activated_.find(key); found != activated_.end()) return found->second;
    if (auto found = defaults_.find(key); found != defaults_.end()) return found->second;
    return {};
}

void RemoteConfig::Reset() {
    std::lock_guard guard(lock_);
    defaults_.clear();
    activated_.clear();
    holding_ = false;
    heldFetches_.clear();
}

}  // namespace backends
