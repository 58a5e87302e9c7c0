#pragma once
// Stand-in for the analytics back end's remote-configuration service. Defaults are kept as handed over;
// fetch-and-activate reads the operators' values from remote-config.json in the data folder (a JSON
// object of key to value), so they can be changed without a new build. Without a network the fetch
// fails; without the file it succeeds with no values (the defaults stand). A value whose kind does not
// fit its key's default (text for a number, say) is skipped with a warning; a file that is not a JSON
// object fails the fetch with a warning, and the values activated before stay. Both tasks complete on
// the back end's worker thread.
//
// Like the real service on the device, it keeps what it activated: every successful fetch writes the
// activated values to remote-config-activated.json in the data folder, and a run starts holding them
// (taken up when the run first hands over its defaults or fetches). So what an operator puts in
// remote-config.json is read on the first frames of the next launch, before that launch's own fetch
// finishes; the ad-mediation app key, used once as the ad policy starts, takes effect that way. A kept
// file that cannot be read, or whose values do not fit their defaults, is ignored with one warning and
// the defaults stand.
#include <cstdint>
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
    /// The values activated last, kept in the data folder between runs.
    static constexpr const char* KeptFileName = "remote-config-activated.json";

    /// `runOnWorker` queues a job on the back end's worker thread.
    explicit RemoteConfig(std::function<void(std::function<void()>)> runOnWorker);

    Kembra::BackendTask<bool> SetDefaultsAsync(Defaults defaults) override;
    Kembra::BackendTask<bool> FetchAndActivateAsync() override;
    Kembra::ConfigValue GetValue(std::string_view key) const override;

    // --- for tests ---
    /// While held, a started fetch waits and goes to the worker only when ReleaseFetches() is called.
    void HoldFetches();
    void ReleaseFetches();
    /// Forgets defaults, activated values and held fetches (these never complete), as a new process
    /// would: the next run takes up the values kept in its data folder again.
    void Reset();

private:
    using Values = std::map<std::string, Kembra::ConfigValue, std::less<>>;
    /// Main thread: at the first call of an engine run, the values kept in its data folder become the
    /// activated ones (none when there is no kept file). `defaults` are the ones a kept value must fit.
    void TakeUpKeptValuesIfNewRun(const Values& defaults);
    /// Worker thread: reads the file, activates its values and keeps them in `kept`; false when the
    /// fetch failed.
    bool Fetch(const std::filesystem::path& file, const std::filesystem::path& kept);
    /// The file's values that fit their defaults; false when the file is not a JSON object.
    bool ReadValues(const std::filesystem::path& file, Values& out) const;

    std::function<void(std::function<void()>)> runOnWorker_;
    mutable std::mutex lock_;
    Values defaults_;
    Values activated_;
    bool holding_ = false;
    std::vector<std::function<void()>> heldFetches_;
    /// The engine run whose kept values have been taken up; 0 for none. Main thread only.
    std::uint64_t keptRun_ = 0;
};

}  // namespace backends
