/*
 * Decides when ads may be shown, asks the mediation service for them and turns its events into
 * callbacks, analytics and toasts. Init subscribes this object to the service; from then on an
 * interstitial goes round a cycle of load, ready, show, close and load again. A caller's callback
 * is stored until a service event answers it, or is run at once on a refusal. Two flags hold back
 * new interstitial requests, while a stored rewarded callback marks a video as pending. Show and
 * close events record the times and play count that CanShowInterstitial compares against.
 */
#include "monetisation/Ads.h"

#include <charconv>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "monetisation/Adjust.h"
#include "monetisation/Analytics.h"
#include "monetisation/Config.h"
#include "monetisation/IAdMediation.h"
#include "monetisation/IAnalyticsBackend.h"
#include "scenes/SceneManager.h"
#include "services/IAndroidBridge.h"
#include "services/Profile.h"

namespace Kembra {

namespace {

constexpr const char* kPlace = "place";
constexpr const char* kVideoFailedToShow = "Video failed to show. Please retry";

IAdMediation& Service() { return IAdMediation::Instance(); }

void Report(const char* name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}
void Report(const char* name, const std::string& place) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name, kPlace, place);
}
void Track(const std::string_view& token) {
    if (Adjust* adjust = Adjust::Instance()) adjust->TrackEvent(std::string(token));
}

// Without a profile the player counts as not VIP, so a missing profile does not block ads.
bool Vip() {
    const Profile* profile = Profile::Instance();
    return profile && profile->Vip();
}
int PlayCount() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->PlayCount() : 0;
}
/// The configuration, which lives for the whole run; none only while the application shuts down.
const Config* Settings() { return Config::Instance(); }

void ShowLoading() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ShowLoading(true, 0.7f);
}
void HideLoading() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->HideLoading();
}

}  // namespace

double Ads::Now() { return engine::Time::realtimeSinceStartup(); }

// std::to_chars gives the shortest text that reads back as the same float, whatever the locale:
// 45.f becomes FS45 and 32.5f becomes FS32.5.
std::string Ads::InterstitialPlacement(float cappingTime) {
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, cappingTime);
    return "FS" + (ec == std::errc() ? std::string(digits, end) : std::string());
}

void Ads::Init() {
    if (_state != State::NotInitialized) return;
    // Config calls Init after each load of its values. Leaving NotInitialized here lets only the
    // first call through, so the service keeps the app key that was current then.
    _state = State::Initializing;
    _nPlaysUntilLastAd = PlayCount();
    _lastInterstitialShowTime = static_cast<float>(Now());

    // Subscribed before the service is initialised, so that events raised during its
    // initialisation find a listener.
    Service().Subscribe(*this);
    _subscribed = true;

    std::string advertiserId = Service().GetAdvertiserId();
    // An empty id would wipe the one attribution may already have set.
    if (!advertiserId.empty()) {
        Service().SetUserId(advertiserId);
        IAnalyticsBackend::Instance().SetUserId(advertiserId);
    }
    const Config* config = Settings();
    Service().Init(config ? config->IronSourceId() : std::string(Config::IronSrcID));
    StartRoutine(LoadFirstInterstitialLater());
    _state = State::Initialized;
}

engine::Routine Ads::LoadFirstInterstitialLater() {
    co_await engine::WaitForSeconds(InterstitialLoadDelayTime);
    LoadInterstitial(false);
}

// Gives the request a fresh count of attempts and raises _requestingInterstitial, which makes
// CanShowInterstitial refuse until the load succeeds or is given up.
void Ads::LoadInterstitial(bool showImmediately) {
    _showingInterstitial = showImmediately;
    _interstitialState = InterstitialState::NotReady;
    _nInterstitialAttempts = 0;
    _requestingInterstitial = true;
    Service().LoadInterstitial();
}

// With a limit of 3, the first two failures bring the count to 1 and 2 and load again; the third
// brings it to 3 and ends the request. The next ShowInterstitial call that passes the capping
// rules starts a new one.
void Ads::RetryInterstitial() {
    ++_nInterstitialAttempts;
    if (_nInterstitialAttempts < MAXInterstitialAttempts) {
        Service().LoadInterstitial();
        return;
    }
    _showingInterstitial = false;
    _requestingInterstitial = false;
}

bool Ads::CanShowInterstitial() const {
    const Config* config = Settings();
    if (!config || Vip() || _state != State::Initialized || _showingInterstitial || _requestingInterstitial)
        return false;
    const double now = Now();
    // Checked before the play count, so no number of plays overrides this gap. The last time
    // starts at 0, so the gap also runs from the application's start: with a gap of 45 s, Init at
    // 5 s and a first capping time of 30 s, the time rule would allow an ad at 35 s, but this line
    // refuses until 45 s.
    if (now - _lastRewardedVideoShowTime < config->InterstitialRewardedVideoCappingTime()) return false;
    // With a baseline of 20 plays and a setting of 10, the 30th play allows an interstitial
    // however recent the last one was.
    if (PlayCount() - _nPlaysUntilLastAd >= config->GamesForInterstitial()) return true;
    float cappingTime = _interstitialShown ? config->InterstitialCappingTime() : config->FirstInterstitialCappingTime();
    return now - _lastInterstitialShowTime >= cappingTime;
}

bool Ads::ShowInterstitial(std::function<void()> onFinished) {
    if (CanShowInterstitial()) {
        Report("ad_fs_requested");
        if (Service().IsInterstitialReady()) {
            _showingInterstitial = false;
            // The callback is given away here, so the method must return: ShowReadyInterstitial or
            // a later service event answers the caller, not the code below.
            ShowReadyInterstitial(std::move(onFinished));
            return true;
        }
        // The service's own answer decides whether an ad can be shown; _interstitialState holds
        // the last load result and only picks the event name. Available can still occur here, when
        // an ad once reported ready no longer is.
        switch (_interstitialState) {
            case InterstitialState::Available:
                Report("ad_fs_ready");
                break;
            case InterstitialState::LoadFailed:
                Report("ad_fs_load_failed");
                break;
            case InterstitialState::NotReady:
                Report("ad_fs_not_ready");
                break;
        }
        // This load serves a later call; the present caller is answered at once below.
        LoadInterstitial(false);
    }
    if (onFinished) onFinished();
    return false;
}

void Ads::ShowReadyInterstitial(std::function<void()> callback) {
    if (!InterstitialAllowed) {
        if (callback) callback();
        return;
    }
    // Stored before the service is called, so that a show event raised inside that call already
    // finds it.
    _onIntersitialRequestProcessed = std::move(callback);
    _showingInterstitial = false;
    const Config* config = Settings();
    try {
        Service().ShowInterstitial(InterstitialPlacement(config ? config->InterstitialCappingTime() : 0.f));
    } catch (const std::exception&) {
        if (_onIntersitialRequestProcessed) _onIntersitialRequestProcessed();
    }
}

// Clearing _requestingInterstitial lets CanShowInterstitial pass again. The callback is passed on
// as a copy because ShowReadyInterstitial assigns to that same member.
void Ads::OnInterstitialAdReady() {
    _requestingInterstitial = false;
    _interstitialState = InterstitialState::Available;
    if (_showingInterstitial) ShowReadyInterstitial(_onIntersitialRequestProcessed);
}

void Ads::OnInterstitialAdLoadFailed(const AdError&) {
    _interstitialState = InterstitialState::LoadFailed;
    RetryInterstitial();
}

// Restarts both the play count and the time limit, and puts the regular capping time in place of
// the first one. The caller's callback runs on this event, not when the ad is closed.
void Ads::OnInterstitialAdShowSucceeded() {
    _nPlaysUntilLastAd = PlayCount();
    Report("ad_fs_shown");
    Track(Adjust::FsShown);
    _lastInterstitialShowTime = static_cast<float>(Now());
    _interstitialShown = true;
    if (_onIntersitialRequestProcessed) _onIntersitialRequestProcessed();
}

// A failed show counts on the same counter as failed loads: if the ad had loaded at the first try,
// the count becomes 1 and another load starts.
void Ads::OnInterstitialAdShowFailed(const AdError&) {
    Report("ad_fs_show_failed");
    RetryInterstitial();
    if (_onIntersitialRequestProcessed) _onIntersitialRequestProcessed();
}

void Ads::OnInterstitialAdClosed() { LoadInterstitial(false); }

// Neither Vip() nor the capping times are consulted, so they do not limit rewarded videos.
bool Ads::RewardedVideoReady() { return _state == State::Initialized && Service().IsRewardedVideoAvailable(); }

void Ads::ShowRewardedVideo(const std::string& place, std::function<void(RewardedVideoState)> callback) {
    _rewardedVideoTriggerPlace = place;
    // One video at a time: a second request is answered with Closed, and the pending callback
    // stays in place.
    if (_rewardedVideoCallback) {
        if (callback) callback(RewardedVideoState::Closed);
        return;
    }
    if (!RewardedVideoReady()) {
        Report("ad_rw_not_available");
        if (callback) callback(RewardedVideoState::NotReady);
        ShowVideoFailureToast();
        return;
    }
    Report("ad_rw_clicked", place);
    Track(Adjust::RwClicked);
    _rewardedVideoCallback = std::move(callback);
    _rewardedVideoState = RewardedVideoState::Closed;
    // Each way on from here has to hide this again: the opened, closed and show-failed events do
    // so, as does the branch below.
    ShowLoading();
    if (Service().IsRewardedVideoAvailable()) {
        Service().ShowRewardedVideo();
        return;
    }
    // Gone between the check and the show: end the request rather than leave it pending for ever.
    HideLoading();
    FinishRewardedVideo(RewardedVideoState::NotReady);
}

void Ads::FinishRewardedVideo(RewardedVideoState outcome) {
    // Forgotten before the call, so that the caller may ask for the next video from its callback.
    std::function<void(RewardedVideoState)> callback = std::move(_rewardedVideoCallback);
    // A moved-from std::function has an unspecified value, and emptiness is what marks that no
    // video is pending, so it is set explicitly.
    _rewardedVideoCallback = nullptr;
    if (callback) callback(outcome);
}

void Ads::OnRewardedVideoAdOpened() {
    Report("ad_rw_shown", _rewardedVideoTriggerPlace);
    Track(Adjust::RwShown);
    HideLoading();
}

void Ads::OnRewardedVideoAdEnded() { _rewardedVideoState = RewardedVideoState::Watched; }

void Ads::OnRewardedVideoAdRewarded(const std::string&) { _rewardedVideoState = RewardedVideoState::Watched; }

// The outcome is read now, so it is Watched only if the ended or rewarded event came first. A
// video closed early does not restart the gap before the next interstitial.
void Ads::OnRewardedVideoAdClosed() {
    if (_rewardedVideoState == RewardedVideoState::Watched) {
        _lastRewardedVideoShowTime = static_cast<float>(Now());
        Report("ad_rw_watched", _rewardedVideoTriggerPlace);
        Track(Adjust::RwWatched);
    }
    HideLoading();
    FinishRewardedVideo(_rewardedVideoState);
}

void Ads::OnRewardedVideoAdShowFailed(const AdError&) {
    Report("ad_rw_show_failed");
    ShowVideoFailureToast();
    HideLoading();
    FinishRewardedVideo(RewardedVideoState::Failed);
    ShowToast(kVideoFailedToShow);
    ShowToast(kVideoFailedToShow);
}

void Ads::ShowVideoFailureToast() {
    if (engine::Application::internetReachability() == engine::Application::Reachability::NotReachable) {
        ShowToast("No internet connection. Try again");
        return;
    }
    ShowToast("No video available at the moment. Try again later");
}

void Ads::ShowToast(const std::string& message) {
    IAndroidBridge& bridge = IAndroidBridge::Instance();
    // Android widgets are made on the activity's UI thread, not on the engine's thread.
    bridge.RunOnUiThread([&bridge, message] {
        // Declared outside the try block so that both can be released whether the calls succeed or
        // throw part-way. The job may run after ShowToast has returned, so it holds its own copy
        // of the message.
        JavaObject activity;
        JavaObject toast;
        try {
            activity = bridge.GetStaticObject(IAndroidBridge::PlayerClass, "currentActivity");
            int length = bridge.GetStaticInt("android.widget.Toast", "LENGTH_SHORT");
            toast = bridge.CallStatic("android.widget.Toast", "makeText", {activity, message, length});
            bridge.Call(toast, "show", {});
        } catch (const JavaException& error) {
            engine::Log::Warning(std::string("[Ads] Toast could not be shown: ") + error.what());
        }
        bridge.Release(toast);
        bridge.Release(activity);
    });
}

void Ads::ShowBanner() {
    const Config* config = Settings();
    if (!BannerAllowed || Vip() || !config || !config->BannerEnabled() || _state != State::Initialized) return;
    // The first pass only starts the load; OnBannerAdLoaded then calls this method again to
    // display the banner.
    if (!_isBannerReady) {
        LoadBanner();
        return;
    }
    try {
        Service().DisplayBanner();
    } catch (const std::exception&) {
        // The service's own failure; the banner simply does not show.
    }
    Report("ad_bn_shown");
}

void Ads::LoadBanner() {
    const Config* config = Settings();
    if (!config || !config->BannerEnabled() || _isBannerReady) return;
    Service().LoadBanner(IAdMediation::BannerSize::Smart, IAdMediation::BannerPosition::Bottom);
}

void Ads::HideBanner() {
    try {
        Service().HideBanner();
    } catch (const std::exception&) {
        // Ignored: there is nothing to hide, or the service failed.
    }
}

void Ads::OnBannerAdLoaded() {
    Report("ad_bn_loaded");
    // Set before ShowBanner, which would otherwise request another load instead of displaying.
    _isBannerReady = true;
    ShowBanner();
}

void Ads::OnBannerAdLoadFailed(const AdError&) {
    Report("ad_bn_load_failed");
    _isBannerReady = false;
}

void Ads::OnBannerAdClicked() { Report("ad_bn_clicked"); }

void Ads::OnApplicationPause(bool paused) { Service().OnApplicationPause(paused); }

void Ads::OnDestroy() {
    // Init gave the service a reference to this object, so it is withdrawn here. Without Init
    // there is nothing to withdraw.
    if (_subscribed) Service().Unsubscribe(*this);
    _subscribed = false;
}

}  // namespace Kembra
