#pragma once
// Stand-in for the analytics back end's remote-configuration service. Defaults are kept as handed over;
// fetch-and-activate reads the operators' values from remote-config.json in the data folder (a JSON
// object of key to value), so they can be changed without a new build. Without a network the fetch
// fails; without the file it succeeds with no values (the defaults stand). A value whose kind does not
// fit its key's default (text for a number, say) is skipped with a warning; a file that is not a JSON
// object fails the fetch with a warning, and the values activated before stay. Both tasks complete on
// the back end's worker thread.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "monetisation/IRemoteConfig.h"

namespace backends {

class RemoteConfig final : public Kembra::IRemoteConfig {
public:
    /// The file of the operators' values, in the data folder.
    static constexpr const char* FileName = "remote-config.json";

    /// `runOnWorker` queues a job on the back end's worker thread.
    explicit RemoteConfig(std::function<void(std::function<void()>)> runOnWorker);

    Kembra::BackendTask<bool> SetDefaultsAsync(Defaults defaults) override;
    Kembra::BackendTask<bool> FetchAndActivateAsync() override;
    Kembra::ConfigValue GetValue(std::string_view key) const override;

    // --- for tests ---
    /// While held, a started fetch waits and goes to the worker only when ReleaseFetches() is called.
    void HoldFetches();
    void ReleaseFetches();
    /// Forgets defaults, activated values and held fetches (these never complete).
    void Reset();

private:
    using Values = std::map<std::string, Kembra::ConfigValue, std::less<>>;
    /// Worker thread: reads the file and activates its values; false when the fetch failed.
    bool Fetch(const std::filesystem::path& file);
    /// The file's values that fit their defaults; false when the file is not a JSON object.
    bool ReadValues(const std::filesystem::path& file, Values& out) const;

    std::function<void(std::function<void()>)> runOnWorker_;
    mutable std::mutex lock_;
    Values defaults_;
    Values activated_;
    bool holding_ = false;
    std::vector<std::function<void()>> heldFetches_;
};

}  // namespace backends
