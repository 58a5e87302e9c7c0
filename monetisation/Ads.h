#pragma once
// The ad placement policy, between the game and the ad-mediation service. Started by remote
// configuration, it initialises the service with the configured app key, keeps an interstitial loaded
// (the first load 3 s after the start, up to three attempts per request), decides by the capping rules
// whether an interstitial may be shown now, shows interstitials and rewarded videos on request, reports
// every step as an analytics event (four also as attribution events), tells the user about failed
// videos with short toasts, and holds the banner operations.
//
// Times are real seconds since the application started (the engine's real-time clock, which runs on
// while the game is paused). The service's events arrive on the main thread; all state is touched there.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Singleton.h"
#include "engine/Routine.h"
#include "monetisation/IAdMediationListener.h"
#include "monetisation/InterstitialState.h"
#include "monetisation/RewardedVideoState.h"

namespace Kembra {

class Ads : public Singleton<Ads>, private IAdMediationListener {
public:
    enum class State : std::int32_t { NotInitialized = 0, Initializing = 1, Initialized = 2 };

    /// Seconds of game time from the start to the first interstitial load.
    static constexpr float InterstitialLoadDelayTime = 3.f;
    /// Load attempts per interstitial request: the first load and up to two immediate retries.
    static constexpr int MAXInterstitialAttempts = 3;

    /// Interstitials may be shown; nothing changes it.
    bool InterstitialAllowed = true;
    /// Banners may be shown; nothing changes it.
    bool BannerAllowed = false;

    /// Starts the policy; acts only in state NotInitialized.
    void Init();
    /// Shows an interstitial when the capping rules allow it and one is loaded; true when the show was
    /// started. `onFinished` (may be empty) runs when the service reports the show succeeded or failed,
    /// or at once when the request is refused or the show request fails.
    bool ShowInterstitial(std::function<void()> onFinished);
    /// Shows a rewarded video for the game's `place`; `callback` receives exactly one outcome.
    void ShowRewardedVideo(const std::string& place, std::function<void(RewardedVideoState)> callback);
    /// The policy is started and the service has a rewarded video available.
    bool RewardedVideoReady();
    void HideBanner();
    /// Whether the capping rules let an interstitial be shown now.
    bool CanShowInterstitial() const;

    State state() const { return _state; }
    InterstitialState interstitialState() const { return _interstitialState; }
    /// An interstitial load is in progress.
    bool IsRequestingInterstitial() const { return _requestingInterstitial; }
    /// A rewarded video is pending (asked for and not yet closed or failed).
    bool IsRewardedVideoPending() const { return bool(_rewardedVideoCallback); }
    /// The placement name of an interstitial shown now: "FS" and the capping time.
    static std::string InterstitialPlacement(float cappingTime);

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine LoadFirstInterstitialLater();
    /// Starts a new interstitial request.
    void LoadInterstitial(bool showImmediately);
    /// Counts a failed attempt; loads again at once or gives the request up.
    void RetryInterstitial();
    void ShowReadyInterstitial(std::function<void()> callback);
    void ShowBanner();
    void LoadBanner();
    /// The toast for a video that could not be had: no network, or no video.
    void ShowVideoFailureToast();
    void ShowToast(const std::string& message);
    /// Ends the pending rewarded video: hands `outcome` to its caller and forgets it.
    void FinishRewardedVideo(RewardedVideoState outcome);
    static double Now();

    // Events of the ad-mediation service.
    void OnRewardedVideoAdShowFailed(const AdError& error) override;
    void OnRewardedVideoAdOpened() override;
    void OnRewardedVideoAdClosed() override;
    void OnRewardedVideoAdEnded() override;
    void OnRewardedVideoAdRewarded(const std::string& placement) override;
    void OnInterstitialAdReady() override;
    void OnInterstitialAdLoadFailed(const AdError& error) override;
    void OnInterstitialAdClosed() override;
    void OnInterstitialAdShowSucceeded() override;
    void OnInterstitialAdShowFailed(const AdError& error) override;
    void OnBannerAdLoaded() override;
    void OnBannerAdLoadFailed(const AdError& error) override;
    void OnBannerAdClicked() override;

    /// Failed attempts counted for the current interstitial request.
    int _nInterstitialAttempts = 0;
    /// An interstitial has been shown in this run (the regular capping time applies from then on).
    bool _interstitialShown = false;
    /// Show the interstitial as soon as it has loaded.
    bool _showingInterstitial = false;
    bool _requestingInterstitial = false;
    /// Set at the start and whenever an interstitial has been shown.
    float _lastInterstitialShowTime = 0.f;
    /// Set whenever a rewarded video closes after being watched; 0 stands for the application's start.
    float _lastRewardedVideoShowTime = 0.f;
    /// The profile's play count at the start or when the last interstitial was shown.
    int _nPlaysUntilLastAd = 0;
    InterstitialState _interstitialState = InterstitialState::NotReady;
    State _state = State::NotInitialized;
    /// The caller of the pending rewarded video; empty when none is pending.
    std::function<void(RewardedVideoState)> _rewardedVideoCallback;
    RewardedVideoState _rewardedVideoState = RewardedVideoState::Closed;
    /// The place of the latest ShowRewardedVideo call.
    std::string _rewardedVideoTriggerPlace;
    /// The caller's callback of the latest interstitial show.
    std::function<void()> _onIntersitialRequestProcessed;
    bool _isBannerReady = false;
    bool _subscribed = false;
};

}  // namespace Kembra
