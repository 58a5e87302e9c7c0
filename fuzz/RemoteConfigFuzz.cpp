// Fuzz harness of the operators' remote-config.json: every input is the file that the remote
// configuration stand-in fetches, over the defaults the game publishes; then every key is read as each
// kind and narrowed as the configuration does (to float seconds and a 32-bit count).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "backends/RemoteConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "fuzz/FuzzFolder.h"

using Kembra::ConfigValue;

namespace {

// The keys and kinds of default the game publishes (Config).
const Kembra::IRemoteConfig::Defaults& GameDefaults() {
    static const Kembra::IRemoteConfig::Defaults defaults = {
        {"ironsource_id", ConfigValue("7c2e9b05a")},
        {"interstitial_capping_time", ConfigValue(45.f)},
        {"interstitial_reward_capping_time", ConfigValue(45.f)},
        {"first_interstitial_capping_time", ConfigValue(30.f)},
        {"games_for_interstitial", ConfigValue(std::int32_t{10})},
        {"cheat_enabled", ConfigValue(true)},
    };
    return defaults;
}

struct Harness {
    std::unique_ptr<engine::Engine> engine;
    // The worker runs each job at once, on this thread.
    backends::RemoteConfig config{[](std::function<void()> job) { job(); }};
};

Harness& Instance() {
    static Harness harness;
    return harness;
}

volatile float g_sink = 0.f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrinting(false);
    engine::EngineOptions options;
    options.dataFolder = FuzzFolder::Of("remote-config");
    Harness& harness = Instance();
    harness.engine = std::make_unique<engine::Engine>(options);
    harness.config.SetDefaultsAsync(GameDefaults());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Instance().engine) LLVMFuzzerInitialize(nullptr, nullptr);
    const std::filesystem::path folder = FuzzFolder::Of("remote-config");
    std::ofstream(folder / backends::RemoteConfig::FileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Instance().config.FetchAndActivateAsync();
    for (const auto& [key, fallback] : GameDefaults()) {
        const ConfigValue value = Instance().config.GetValue(key);
        g_sink = g_sink + static_cast<float>(value.StringValue().size());
        g_sink = g_sink + static_cast<float>(value.DoubleValue());
        g_sink = g_sink + static_cast<float>(static_cast<std::int32_t>(value.LongValue()));
        g_sink = g_sink + (value.BooleanValue() ? 1.f : 0.f);
    }
    // The stand-in keeps a journal of every call; a long run must not fill the disk with it.
    std::error_code ec;
    std::filesystem::remove_all(folder / "services", ec);
    return 0;
}
