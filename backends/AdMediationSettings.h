#pragma once
// How the ad-mediation stand-in behaves: fill rates, latencies and failures of each kind of ad, so that
// every flow of the ad policy can be driven. Read from ad-mediation.json in the data folder when the
// service is initialised; a missing key keeps its default. Times are real seconds.
//
//   {"advertiserId": "...",
//    "interstitial": {"fillRate": 1, "loadLatency": 2, "showFails": false, "showThrows": false,
//                     "showLatency": 0.5, "duration": 5},
//    "rewardedVideo": {"available": true, "availableChecks": -1, "showFails": false, "watchToEnd": true,
//                      "openLatency": 0.5, "duration": 15, "closeAfter": 5},
//    "banner": {"fillRate": 1, "loadLatency": 1, "throws": false}}
#include <filesystem>
#include <optional>
#include <string>

namespace backends {

struct AdMediationSettings {
    /// The settings file, in the data folder.
    static constexpr const char* FileName = "ad-mediation.json";

    std::string advertiserId = "stand-in-advertiser-id";

    struct Interstitial {
        /// Share of loads that fill, spread evenly (0.5: every second load). [Limit: 0 … 1]
        double fillRate = 1.0;
        /// From the load request to ready or load failed.
        double loadLatency = 2.0;
        /// A show request is answered with show failed.
        bool showFails = false;
        /// A show request throws at once.
        bool showThrows = false;
        /// From the show request to opened and show succeeded (or show failed).
        double showLatency = 0.5;
        /// From opened to closed.
        double duration = 5.0;
    } interstitial;

    struct RewardedVideo {
        bool available = true;
        /// Availability checks that report true before the video is gone; -1 for no limit.
        int availableChecks = -1;
        bool showFails = false;
        /// Watched to the end (ended, rewarded, closed) or closed early (closed only).
        bool watchToEnd = true;
        /// From the show request to opened (or show failed).
        double openLatency = 0.5;
        /// From opened to the end of a watched video.
        double duration = 15.0;
        /// From opened to an early close.
        double closeAfter = 5.0;
    } rewardedVideo;

    struct Banner {
        double fillRate = 1.0;
        double loadLatency = 1.0;
        /// Display and hide requests throw.
        bool throws = false;
    } banner;

    /// The settings in `file` over the defaults; none when the file is missing. A file that is not a
    /// JSON object, or a value of the wrong kind, is reported with a warning and the default kept.
    static std::optional<AdMediationSettings> Read(const std::filesystem::path& file);
};

}  // namespace backends
