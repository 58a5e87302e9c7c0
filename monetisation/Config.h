#pragma once
// Remote configuration: the values the operators may change without a new release (the ad-mediation
// app key and the ad capping rules). Init() hands the defaults to the analytics back end's
// remote-configuration service and then fetches and activates the operators' values. After each of the
// two steps, on the next frame, the values are read into the properties, ConfigsLoaded is announced and
// the ad policy is started (it acts on the first call only).
//
// The two completion callbacks run on a worker thread of the back end: they only advance the state and
// switch the per-frame check on. Everything else happens on the main thread in the per-frame check,
// the start of the fetch included, so that no call into a service is made from the worker thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Singleton.h"

namespace Kembra {

class Config : public Singleton<Config> {
public:
    enum class State : std::int32_t {
        None = 0,
        Initializing = 1,
        /// The defaults have been handed to the service.
        Initialized = 2,
        /// Fetch-and-activate has finished.
        Fetched = 3,
    };

    /// The built-in ad-mediation app key (a build setting).
    static const std::string_view IronSrcID;

    /// Starts publishing the defaults and fetching; acts only the first time (state None).
    void Init();
    State state() const { return _shared->state.load(); }

    /// Least seconds between two interstitials.
    float InterstitialCappingTime() const { return _interstitialCappingTime; }
    /// Least seconds from the start of the ad policy to the first interstitial of the run.
    float FirstInterstitialCappingTime() const { return _firstInterstitialCappingTime; }
    /// Least seconds between a watched rewarded video and the next interstitial.
    float InterstitialRewardedVideoCappingTime() const { return _interstitialRewardedVideoCappingTime; }
    /// Plays since the last interstitial from which on an interstitial is allowed whatever the time.
    std::int32_t GamesForInterstitial() const { return _gamesForInterstitial; }
    /// The app key the ad-mediation service is initialised with.
    const std::string& IronSourceId() const { return _ironSourceId; }
    /// A remote switch that nothing consults.
    bool CheatEnabled() const { return _cheatEnabled; }
    /// Banners permitted; fixed when the object is made, no remote key changes it.
    bool BannerEnabled() const { return _bannerEnabled; }

protected:
    /// The per-frame check: loads the values once after each finished step.
    void Update() override;

private:
    /// What the worker thread's callbacks write; shared so that a late callback never meets a dead object.
    struct Shared {
        std::atomic<State> state{State::None};
        /// The per-frame check is switched on.
        std::atomic<bool> checkOn{false};
        /// The defaults are in place and the fetch is to be started.
        std::atomic<bool> fetchDue{false};
    };

    void StartFetch();
    /// Reads the six keys into the properties, announces ConfigsLoaded and starts the ad policy.
    void LoadValues();

    float _interstitialCappingTime = 45.f;
    float _firstInterstitialCappingTime = 30.f;
    float _interstitialRewardedVideoCappingTime = 45.f;
    std::int32_t _gamesForInterstitial = 10;
    std::string _ironSourceId{IronSrcID};
    bool _cheatEnabled = true;
    bool _bannerEnabled = true;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace Kembra
