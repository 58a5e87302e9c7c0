#pragma once
// The remote-configuration service of the analytics back end (its default instance): defaults handed
// to it, fetch-and-activate of the operators' values, and typed reads by key. Both tasks complete on a
// worker thread of the back end; their result tells whether the step succeeded. Reads are safe from
// any thread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "monetisation/BackendTask.h"
#include "monetisation/ConfigValue.h"

namespace Kembra {

class IRemoteConfig {
public:
    /// Key and default value, in the order handed over.
    using Defaults = std::vector<std::pair<std::string, ConfigValue>>;

    virtual ~IRemoteConfig() = default;

    /// Makes `defaults` the values of their keys until a fetched value is activated. True on success.
    virtual BackendTask<bool> SetDefaultsAsync(Defaults defaults) = 0;
    /// Fetches the operators' values and activates them. False when the fetch failed (no network, say);
    /// earlier values then stand.
    virtual BackendTask<bool> FetchAndActivateAsync() = 0;
    /// The activated value of `key`, else its default, else no value.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace Kembra
