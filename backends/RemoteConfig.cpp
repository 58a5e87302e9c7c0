/*
 * Serves configuration values from two layers: activated_, filled from remote data, and defaults_
 * beneath it. SetDefaultsAsync and FetchAndActivateAsync do their journal and engine work on the
 * calling main thread, then queue a job that changes a layer and completes the task. Until that
 * job has run, GetValue still answers from the old layers. Each successful fetch replaces
 * activated_ as a whole and writes it to the kept file, from which the next engine run starts
 * before its own fetch. lock_ guards both layers and the held fetches.
 */
#include "backends/RemoteConfig.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "backends/CallJournal.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "monetisation/BackendTaskSource.h"

namespace backends {

using Kembra::BackendTask;
using Kembra::BackendTaskSource;
using Kembra::ConfigValue;

namespace {

constexpr const char* kService = "remote-config";

// A value of none of these kinds becomes null, which FromJson would refuse when reading it back.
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
    // Tested before is_number_integer, which is also true for unsigned numbers. The parser stores
    // 5 as unsigned and it passes as a 64-bit signed 5, while 9223372036854775808, one above the
    // signed maximum, gives none instead of wrapping to a negative number.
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
    // A default that holds no value sets no kind, so it is treated like a missing one.
    if (!fallback || !fallback->HasValue()) return true;
    if (fallback->IsString()) return remote.IsString();
    if (fallback->IsDouble()) return remote.IsNumber();
    if (fallback->IsInteger()) return remote.IsInteger();
    return remote.IsBool();
}

using Values = std::map<std::string, ConfigValue, std::less<>>;

/// The values of a kept file; none when it is not a JSON object of scalars or a value does not fit the
/// kind of its key's default.
std::optional<Values> ReadKept(const std::filesystem::path& file, const Values& defaults) {
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (!text) return std::nullopt;
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, hence the check that follows.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    Values kept;
    for (const auto& [key, json] : document.items()) {
        std::optional<ConfigValue> value = FromJson(json);
        auto fallback = defaults.find(key);
        // One unfit entry rejects the whole kept file, whereas ReadValues skips just the entry.
        if (!value || !Fits(*value, fallback == defaults.end() ? nullptr : &fallback->second)) return std::nullopt;
        kept[key] = *value;
    }
    return kept;
}

nlohmann::json ToJson(const Values& values) {
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [key, value] : values) record[key] = ToJson(value);
    return record;
}

}  // namespace

RemoteConfig::RemoteConfig(std::function<void(std::function<void()>)> runOnWorker)
    : runOnWorker_(std::move(runOnWorker)) {}

BackendTask<bool> RemoteConfig::SetDefaultsAsync(Defaults defaults) {
    // Key and value pairs, so that the record keeps the order they were handed over in.
    nlohmann::json published = nlohmann::json::array();
    for (const auto& [key, value] : defaults) published.push_back({key, ToJson(value)});
    CallJournal::Record(kService, "SetDefaultsAsync", {{"defaults", published}});
    Values handedOver;
    for (const auto& [key, value] : defaults) handedOver[key] = value;
    // Uses the defaults just handed over, because defaults_ is filled only later, by the job
    // below.
    TakeUpKeptValuesIfNewRun(handedOver);

    BackendTaskSource<bool> source(runOnWorker_);
    BackendTask<bool> task = source.Task();
    runOnWorker_([this, source, defaults = std::move(defaults)]() mutable {
        {
            std::lock_guard guard(lock_);
            defaults_.clear();
            for (auto& [key, value] : defaults) defaults_[key] = ConfigValue(value);
        }
        // Completed after the lock's block has ended: SetResult runs the attached callbacks right
        // here, and they may call GetValue, which takes lock_.
        source.SetResult(true);
    });
    return task;
}

BackendTask<bool> RemoteConfig::FetchAndActivateAsync() {
    const bool reachable =
        engine::Application::internetReachability() != engine::Application::Reachability::NotReachable;
    CallJournal::Record(kService, "FetchAndActivateAsync", {{"reachable", reachable}});
    Values defaults;
    {
        std::lock_guard guard(lock_);
        defaults = defaults_;
    }
    TakeUpKeptValuesIfNewRun(defaults);
    // The data folder is read here, on the main thread; the worker only gets the paths.
    std::filesystem::path file = engine::Application::persistentDataPath() / FileName;
    std::filesystem::path kept = engine::Application::persistentDataPath() / KeptFileName;

    BackendTaskSource<bool> source(runOnWorker_);
    BackendTask<bool> task = source.Task();
    // Reachability was settled when the fetch was asked for, so a held fetch keeps that answer
    // however late it is released. Without a connection the task completes with false and both
    // files stay untouched.
    std::function<void()> fetch = [this, source, reachable, file = std::move(file), kept = std::move(kept)]() mutable {
        source.SetResult(reachable && Fetch(file, kept));
    };
    {
        // The test and the push share one lock with the swap in ReleaseFetches, so a fetch is
        // either in the released batch or sees holding_ cleared and is queued directly; none is
        // left behind.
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
    // Queued outside the lock, in the order the fetches were asked for.
    for (auto& fetch : held) runOnWorker_(std::move(fetch));
}

void RemoteConfig::TakeUpKeptValuesIfNewRun(const Values& defaults) {
    const std::uint64_t run = engine::Engine::RunId();
    if (keptRun_ == run) return;
    // Marked before reading, so an unreadable file is tried and warned about once per run, not at
    // every call.
    keptRun_ = run;
    const std::filesystem::path file = engine::Application::persistentDataPath() / KeptFileName;
    Values kept;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (std::optional<Values> read = ReadKept(file, defaults))
            kept = std::move(*read);
        else
            engine::Log::Warning(std::string("[RemoteConfig] ") + KeptFileName +
                                 " cannot be read; it is ignored and the defaults stand");
    }
    std::lock_guard guard(lock_);
    // Assigned even when nothing was read, so values activated in an earlier run of the same
    // process do not leak into this one.
    activated_ = std::move(kept);
}

bool RemoteConfig::Fetch(const std::filesystem::path& file, const std::filesystem::path& kept) {
    std::error_code ec;
    Values fetched;
    // A missing file counts as a successful fetch of an empty set: activated_ is emptied and the
    // defaults show through. A file that is not a JSON object returns false before anything is
    // replaced. ReadValues takes lock_ itself, so it must not be called with the lock held.
    if (std::filesystem::exists(file, ec) && !ReadValues(file, fetched)) return false;
    // Built before `fetched` is moved into activated_, after which it could no longer be written
    // out.
    const std::string record = ToJson(fetched).dump(2) + "\n";
    {
        std::lock_guard guard(lock_);
        activated_ = std::move(fetched);
    }
    // The whole set is kept, an empty one too: values the operators took away stay away next time.
    if (!engine::AtomicFile::Write(kept, record))
        engine::Log::Warning(std::string("[RemoteConfig] ") + KeptFileName +
                             " could not be written; the next run starts from the values kept before");
    // A failed write of the kept file does not fail the fetch, since the new values are already
    // active in this run.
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
            // Only this entry is dropped. With a default of 2.5 and a remote "fast", the key stays
            // out of the new set, so GetValue returns 2.5 even if an earlier fetch had activated
            // 3.5.
            continue;
        }
        out[key] = *value;
    }
    return true;
}

// Returns a copy, so the result stays valid when a worker job replaces a layer. A key in neither
// layer gives a default-constructed value.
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
    // Held fetches are dropped without running, so the tasks handed out for them do not complete.
    // The kept file on disk is left as it is.
    heldFetches_.clear();
    keptRun_ = 0;
}

}  // namespace backends
