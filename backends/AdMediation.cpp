/*
 * Plays an ad network in memory: calls change a per-run state and schedule listener events, with
 * outcomes and delays taken from the settings. The entry points reach that state through State(),
 * which starts afresh when the engine run changes, and scheduled work compares the run it captured
 * with run_ before it touches state_. Init has to come before loads can fill, and an
 * interstitial's load has to finish before it can be shown. Failures reach the caller as listener
 * events, except where a setting asks for an exception.
 */
#include "backends/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "backends/CallJournal.h"
#include "backends/RealTimeScheduler.h"
#include "engine/Application.h"
#include "engine/Engine.h"

namespace backends {

using Kembra::AdError;
using Kembra::IAdMediationListener;

namespace {

constexpr const char* kService = "ad-mediation";
constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

const AdError kNoFill{509, "No ads to show"};
const AdError kNotInitialised{508, "Init was not called"};
const AdError kNothingLoaded{520, "No ad loaded for this placement"};
const AdError kShowFailed{524, "Show failed on the ad network"};

const char* NameOf(Kembra::IAdMediation::BannerSize size) {
    switch (size) {
        case Kembra::IAdMediation::BannerSize::Banner:
            return "BANNER";
        case Kembra::IAdMediation::BannerSize::Large:
            return "LARGE";
        case Kembra::IAdMediation::BannerSize::Rectangle:
            return "RECTANGLE";
        case Kembra::IAdMediation::BannerSize::Smart:
            return "SMART";
    }
    return "?";
}

}  // namespace

AdMediation& AdMediation::Instance() {
    static AdMediation service;
    return service;
}

// Resets by assigning in place, so a reference taken in an earlier run stays valid but shows the
// new run's state. Settings and listeners of the old run are dropped with the rest.
AdMediation::RunState& AdMediation::State() {
    std::uint64_t run = engine::Engine::RunId();
    if (run_ != run) {
        run_ = run;
        state_ = RunState{};
    }
    return state_;
}

// Callers go through State() first, so the run_ captured here is already the current one.
// Listeners are looked up at delivery, not now: one that subscribes during the delay still gets
// the event.
void AdMediation::Emit(double delay, Event event) {
    RealTimeScheduler::Instance().After(delay, [this, run = run_, event = std::move(event)] {
        if (run != run_) return;
        // A copy, and a check before each call: a listener may unsubscribe (or go away) meanwhile.
        std::vector<IAdMediationListener*> listeners = state_.listeners;
        for (IAdMediationListener* listener : listeners)
            if (std::find(state_.listeners.begin(), state_.listeners.end(), listener) != state_.listeners.end())
                event(*listener);
    });
}

// Spreads fills evenly and repeatably instead of at random: an attempt fills when attempt * rate
// reaches a new whole number. With rate 0.25, attempts 1 to 3 stay at 0 and attempt 4 reaches 1,
// so it fills. Attempts count from 1.
bool AdMediation::Fills(double rate, int attempt) {
    // Makes up for rounding: 100 * 0.29 comes out just below 29 in floating point, and without the
    // slack attempt 100 would not fill.
    constexpr double kSlack = 1e-9;
    return std::floor(attempt * rate + kSlack) > std::floor((attempt - 1) * rate + kSlack);
}

// Keeps only the address, so a listener has to unsubscribe before it is destroyed. A repeated
// subscription adds nothing, and one Unsubscribe ends it.
void AdMediation::Subscribe(IAdMediationListener& listener) {
    RunState& s = State();
    CallJournal::Record(kService, "Subscribe");
    if (std::find(s.listeners.begin(), s.listeners.end(), &listener) == s.listeners.end())
        s.listeners.push_back(&listener);
}

void AdMediation::Unsubscribe(IAdMediationListener& listener) {
    RunState& s = State();
    CallJournal::Record(kService, "Unsubscribe");
    std::erase(s.listeners, &listener);
}

std::string AdMediation::GetAdvertiserId() {
    RunState& s = State();
    CallJournal::Record(kService, "GetAdvertiserId");
    return s.settings.advertiserId;
}

void AdMediation::SetUserId(std::string_view id) {
    RunState& s = State();
    CallJournal::Record(kService, "SetUserId", {{"id", std::string(id)}});
    s.userId = std::string(id);
}

void AdMediation::Init(std::string_view appKey) {
    RunState& s = State();
    CallJournal::Record(kService, "Init", {{"appKey", std::string(appKey)}});
    // When nothing could be read, the settings already in place stay, so values given to Configure
    // survive; otherwise the file's settings replace them as a whole.
    if (auto read =
            AdMediationSettings::Read(engine::Application::persistentDataPath() / AdMediationSettings::FileName))
        s.settings = *read;
    s.initialized = true;
    s.appKey = std::string(appKey);
    s.rewardedChecksLeft = s.settings.rewardedVideo.availableChecks;
}

void AdMediation::LoadInterstitial() {
    RunState& s = State();
    CallJournal::Record(kService, "LoadInterstitial");
    // Counted before the check for Init, so a refused load still moves the fill pattern on by one
    // attempt.
    ++s.interstitialLoads;
    if (!s.initialized) {
        Emit(0.0, [](IAdMediationListener& l) { l.OnInterstitialAdLoadFailed(kNotInitialised); });
        return;
    }
    // The outcome is fixed at the call; settings changed during the latency do not alter it.
    const bool fills = Fills(s.settings.interstitial.fillRate, s.interstitialLoads);
    s.interstitialLoading = true;
    RealTimeScheduler::Instance().After(s.settings.interstitial.loadLatency, [this, run = run_, fills] {
        if (run != run_) return;
        state_.interstitialLoading = false;
        // A load without a fill leaves an ad that was already loaded ready.
        state_.interstitialReady = state_.interstitialReady || fills;
    });
    if (fills)
        Emit(s.settings.interstitial.loadLatency, [](IAdMediationListener& l) { l.OnInterstitialAdReady(); });
    else
        Emit(s.settings.interstitial.loadLatency,
             [](IAdMediationListener& l) { l.OnInterstitialAdLoadFailed(kNoFill); });
}

bool AdMediation::IsInterstitialReady() {
    RunState& s = State();
    CallJournal::Record(kService, "IsInterstitialReady", {{"ready", s.interstitialReady}});
    return s.interstitialReady;
}

void AdMediation::ShowInterstitial(std::string_view placementName) {
    RunState& s = State();
    CallJournal::Record(kService, "ShowInterstitial", {{"placement", std::string(placementName)}});
    // Noted before the outcome is known, so InterstitialShows() also lists attempts that throw or
    // fail.
    s.interstitialShows.emplace_back(placementName);
    const auto& settings = s.settings.interstitial;
    if (settings.showThrows) throw std::runtime_error("ad-mediation stand-in: ShowInterstitial failed");
    if (!s.interstitialReady) {
        Emit(0.0, [](IAdMediationListener& l) { l.OnInterstitialAdShowFailed(kNothingLoaded); });
        return;
    }
    // The attempt uses up the ad even if the show then fails, so the next show needs a new load.
    s.interstitialReady = false;
    if (settings.showFails) {
        Emit(settings.showLatency, [](IAdMediationListener& l) { l.OnInterstitialAdShowFailed(kShowFailed); });
        return;
    }
    Emit(settings.showLatency, [](IAdMediationListener& l) {
        l.OnInterstitialAdOpened();
        l.OnInterstitialAdShowSucceeded();
    });
    // Both delays count from this call: with a latency of 0.5 and a duration of 2, the ad opens at
    // 0.5 and closes at 2.5.
    Emit(settings.showLatency + settings.duration, [](IAdMediationListener& l) { l.OnInterstitialAdClosed(); });
}

bool AdMediation::IsRewardedVideoAvailable() {
    RunState& s = State();
    // A positive rewardedChecksLeft is a budget of true answers, and asking uses one up: with 2
    // left, two calls answer true and the third false. A negative value never runs out.
    bool available = s.initialized && s.settings.rewardedVideo.available && s.rewardedChecksLeft != 0;
    if (available && s.rewardedChecksLeft > 0) --s.rewardedChecksLeft;
    CallJournal::Record(kService, "IsRewardedVideoAvailable", {{"available", available}});
    return available;
}

void AdMediation::ShowRewardedVideo() {
    RunState& s = State();
    CallJournal::Record(kService, "ShowRewardedVideo");
    ++s.rewardedVideoShows;
    const auto& settings = s.settings.rewardedVideo;
    // The budget of checks plays no part here: once it is used up, a show can still succeed.
    if (!s.initialized || !settings.available || settings.showFails) {
        Emit(settings.openLatency, [](IAdMediationListener& l) { l.OnRewardedVideoAdShowFailed(kShowFailed); });
        return;
    }
    Emit(settings.openLatency, [](IAdMediationListener& l) {
        l.OnRewardedVideoAdOpened();
        l.OnRewardedVideoAdStarted();
    });
    // Leaving early sends the closed event without ended or rewarded, so listeners get no reward.
    if (!settings.watchToEnd) {
        Emit(settings.openLatency + settings.closeAfter, [](IAdMediationListener& l) { l.OnRewardedVideoAdClosed(); });
        return;
    }
    // One event, so a listener gets all three calls in this order before the next listener gets
    // the first. Emit checks the subscription only once for them, so the listener must stay alive
    // until the last call returns.
    Emit(settings.openLatency + settings.duration, [](IAdMediationListener& l) {
        l.OnRewardedVideoAdEnded();
        l.OnRewardedVideoAdRewarded(kRewardedPlacement);
        l.OnRewardedVideoAdClosed();
    });
}

void AdMediation::LoadBanner(BannerSize size, BannerPosition position) {
    RunState& s = State();
    CallJournal::Record(kService, "LoadBanner",
                        {{"size", NameOf(size)}, {"position", position == BannerPosition::Top ? "TOP" : "BOTTOM"}});
    ++s.bannerLoads;
    // Without Init the load counts as not filled and reports kNoFill, where LoadInterstitial
    // reports kNotInitialised.
    const bool fills = s.initialized && Fills(s.settings.banner.fillRate, s.bannerLoads);
    RealTimeScheduler::Instance().After(s.settings.banner.loadLatency, [this, run = run_, fills] {
        // Unlike an interstitial, a load that does not fill discards the earlier banner. One on
        // display stays visible until the next DisplayBanner or HideBanner.
        if (run == run_) state_.bannerLoaded = fills;
    });
    if (fills)
        Emit(s.settings.banner.loadLatency, [](IAdMediationListener& l) { l.OnBannerAdLoaded(); });
    else
        Emit(s.settings.banner.loadLatency, [](IAdMediationListener& l) { l.OnBannerAdLoadFailed(kNoFill); });
}

void AdMediation::DisplayBanner() {
    RunState& s = State();
    CallJournal::Record(kService, "DisplayBanner");
    if (s.settings.banner.throws) throw std::runtime_error("ad-mediation stand-in: DisplayBanner failed");
    // Takes the load state of this moment: called before the load has finished, it leaves the
    // banner hidden, and the later load does not show it.
    s.bannerVisible = s.bannerLoaded;
}

void AdMediation::HideBanner() {
    RunState& s = State();
    CallJournal::Record(kService, "HideBanner");
    if (s.settings.banner.throws) throw std::runtime_error("ad-mediation stand-in: HideBanner failed");
    s.bannerVisible = false;
}

void AdMediation::OnApplicationPause(bool paused) {
    RunState& s = State();
    CallJournal::Record(kService, "OnApplicationPause", {{"paused", paused}});
    s.paused = paused;
}

void AdMediation::Configure(const AdMediationSettings& settings) {
    RunState& s = State();
    s.settings = settings;
    // Restarts the budget of true answers, as Init does.
    s.rewardedChecksLeft = settings.rewardedVideo.availableChecks;
}

// These readers also go through State(), so after a run change they report the fresh state. The
// references point into state_ and follow later calls; copy the value to keep it.
const AdMediationSettings& AdMediation::Settings() { return State().settings; }
bool AdMediation::IsInitialized() { return State().initialized; }
const std::string& AdMediation::AppKey() { return State().appKey; }
const std::string& AdMediation::UserId() { return State().userId; }
int AdMediation::InterstitialLoads() { return State().interstitialLoads; }
const std::vector<std::string>& AdMediation::InterstitialShows() { return State().interstitialShows; }
int AdMediation::RewardedVideoShows() { return State().rewardedVideoShows; }
bool AdMediation::IsBannerVisible() { return State().bannerVisible; }
bool AdMediation::IsPaused() { return State().paused; }
std::size_t AdMediation::ListenerCount() { return State().listeners.size(); }

}  // namespace backends
