#pragma once
// Stand-in for the ad-mediation service. Interstitials, rewarded videos and banners load, show and close
// after the latencies, with the fill rates and failures of its settings (AdMediationSettings, read from
// ad-mediation.json in the data folder at Init); the events reach the subscribed listeners on the main
// thread, by the engine's real-time clock. Every call is recorded in services/ad-mediation.jsonl. Its
// state belongs to one engine run: a new run starts uninitialised, with the default settings.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backends/AdMediationSettings.h"
#include "monetisation/IAdMediation.h"

namespace backends {

class AdMediation final : public Kembra::IAdMediation {
public:
    static AdMediation& Instance();

    void Subscribe(Kembra::IAdMediationListener& listener) override;
    void Unsubscribe(Kembra::IAdMediationListener& listener) override;
    std::string GetAdvertiserId() override;
    void SetUserId(std::string_view id) override;
    void Init(std::string_view appKey) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(std::string_view placementName) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool paused) override;

    // --- what the game did, and test controls ---
    /// Replaces the settings (also read from the settings file at Init, when the file exists).
    void Configure(const AdMediationSettings& settings);
    const AdMediationSettings& Settings();
    bool IsInitialized();
    const std::string& AppKey();
    const std::string& UserId();
    int InterstitialLoads();
    /// Show requests, in order, by placement name.
    const std::vector<std::string>& InterstitialShows();
    int RewardedVideoShows();
    bool IsBannerVisible();
    bool IsPaused();
    std::size_t ListenerCount();

private:
    using Event = std::function<void(Kembra::IAdMediationListener&)>;

    /// The state of one engine run.
    struct RunState {
        AdMediationSettings settings;
        std::vector<Kembra::IAdMediationListener*> listeners;
        bool initialized = false;
        std::string appKey;
        std::string userId;
        int interstitialLoads = 0;
        bool interstitialLoading = false;
        bool interstitialReady = false;
        std::vector<std::string> interstitialShows;
        int rewardedVideoShows = 0;
        /// Checks left before the rewarded video is gone; -1 for no limit.
        int rewardedChecksLeft = -1;
        int bannerLoads = 0;
        bool bannerLoaded = false;
        bool bannerVisible = false;
        bool paused = false;
    };

    AdMediation() = default;
    /// The state of the current engine run, begun afresh when the run is new.
    RunState& State();
    /// Delivers `event` to the listeners subscribed at that time, `delay` real seconds from now.
    void Emit(double delay, Event event);
    /// Whether load number `attempt` (1-based) fills at `rate`: fills spread evenly over the loads.
    static bool Fills(double rate, int attempt);

    RunState state_;
    std::uint64_t run_ = 0;
};

}  // namespace backends
