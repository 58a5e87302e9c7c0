/*
 * Builds a complete settings object by starting from the defaults and overwriting one value at a
 * time. Read parses the whole document once, picks out each group of keys with Section and copies
 * single values with Take. Both helpers cope with absent keys, so a file may hold just the values
 * it wants to change.
 */
#include "backends/AdMediationSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Log.h"

namespace backends {

namespace {

void Warn(std::string_view what) {
    engine::Log::Warning(std::string("[AdMediation] ") + AdMediationSettings::FileName + ": " + std::string(what));
}

/// Reads `key` of `section` into `out` when it is there and of the right kind.
template <class T>
void Take(const nlohmann::json& section, const char* key, T& out) {
    auto found = section.find(key);
    if (found == section.end()) return;
    bool fits = false;
    // bool is tested first because it also counts as an integral type, and true would then fail
    // the integer test. An int refuses 3.0, while a double accepts both 5 and 0.5.
    if constexpr (std::is_same_v<T, bool>)
        fits = found->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = found->is_string();
    else if constexpr (std::is_integral_v<T>)
        fits = found->is_number_integer();
    else
        fits = found->is_number();
    if (!fits) {
        Warn(std::string("\"") + key + "\" has the wrong kind; the default stands");
        return;
    }
    out = found->template get<T>();
}

// The result refers into `document` or to the static empty object, so `document` must outlive it.
// A section that is absent or not an object reads as empty, and its keys keep their defaults.
const nlohmann::json& Section(const nlohmann::json& document, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto found = document.find(key);
    return found != document.end() && found->is_object() ? *found : empty;
}

}  // namespace

std::optional<AdMediationSettings> AdMediationSettings::Read(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, a failed lookup counts as a missing file instead of throwing.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    AdMediationSettings settings;
    std::ifstream in(file);
    // The last argument turns parse exceptions off; malformed or empty input comes back as a
    // discarded value, caught below.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Warn("not a JSON object; the default settings stand");
        return settings;
    }
    Take(document, "advertiserId", settings.advertiserId);

    const nlohmann::json& interstitial = Section(document, "interstitial");
    Take(interstitial, "fillRate", settings.interstitial.fillRate);
    Take(interstitial, "loadLatency", settings.interstitial.loadLatency);
    Take(interstitial, "showFails", settings.interstitial.showFails);
    Take(interstitial, "showThrows", settings.interstitial.showThrows);
    Take(interstitial, "showLatency", settings.interstitial.showLatency);
    Take(interstitial, "duration", settings.interstitial.duration);

    const nlohmann::json& rewarded = Section(document, "rewardedVideo");
    Take(rewarded, "available", settings.rewardedVideo.available);
    Take(rewarded, "availableChecks", settings.rewardedVideo.availableChecks);
    Take(rewarded, "showFails", settings.rewardedVideo.showFails);
    Take(rewarded, "watchToEnd", settings.rewardedVideo.watchToEnd);
    Take(rewarded, "openLatency", settings.rewardedVideo.openLatency);
    Take(rewarded, "duration", settings.rewardedVideo.duration);
    Take(rewarded, "closeAfter", settings.rewardedVideo.closeAfter);

    const nlohmann::json& banner = Section(document, "banner");
    Take(banner, "fillRate", settings.banner.fillRate);
    Take(banner, "loadLatency", settings.banner.loadLatency);
    Take(banner, "throws", settings.banner.throws);
    return settings;
}

}  // namespace backends
