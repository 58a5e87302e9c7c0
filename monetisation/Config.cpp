/*
 * Fetches remote settings in two asynchronous steps and copies them into fields on the main
 * thread. Init publishes the defaults, Update then loads the values and starts the fetch, and the
 * fetch's completion leads to a second load. The worker callbacks and Update communicate only
 * through the atomics in _shared.
 */
#include "monetisation/Config.h"

#include <utility>

#include "app/EventManager.h"
#include "monetisation/Ads.h"
#include "monetisation/IAnalyticsBackend.h"

#ifndef PIXELHAUL_IRONSOURCE_APP_KEY
#error "PIXELHAUL_IRONSOURCE_APP_KEY must be set by the build"
#endif

namespace Kembra {

const std::string_view Config::IronSrcID = PIXELHAUL_IRONSOURCE_APP_KEY;

namespace {
// These names are used both to publish the defaults and to read the values back, and the remote
// side has to use the same ones.
constexpr const char* kIronSourceId = "ironsource_id";
constexpr const char* kInterstitialCappingTime = "interstitial_capping_time";
constexpr const char* kInterstitialRewardCappingTime = "interstitial_reward_capping_time";
constexpr const char* kFirstInterstitialCappingTime = "first_interstitial_capping_time";
constexpr const char* kGamesForInterstitial = "games_for_interstitial";
constexpr const char* kCheatEnabled = "cheat_enabled";

IRemoteConfig& Service() { return IAnalyticsBackend::Instance().RemoteConfig(); }
}  // namespace

void Config::Init() {
    State expected = State::None;
    // The exchange succeeds only from None, so even simultaneous calls publish the defaults once.
    if (!_shared->state.compare_exchange_strong(expected, State::Initializing)) return;

    // The defaults are taken from the fields' initial values, such as 45 s between interstitials
    // and 10 games, so those are set in one place.
    IRemoteConfig::Defaults defaults{
        {kIronSourceId, ConfigValue(std::string(IronSrcID))},
        {kInterstitialCappingTime, ConfigValue(_interstitialCappingTime)},
        {kInterstitialRewardCappingTime, ConfigValue(_interstitialRewardedVideoCappingTime)},
        {kFirstInterstitialCappingTime, ConfigValue(_firstInterstitialCappingTime)},
        {kGamesForInterstitial, ConfigValue(_gamesForInterstitial)},
        {kCheatEnabled, ConfigValue(_cheatEnabled)},
    };
    // Worker thread: a failed step counts as finished, so the fetch follows whatever the outcome.
    Service().SetDefaultsAsync(std::move(defaults)).ContinueWith([shared = _shared](const BackendTask<bool>&) {
        shared->state = State::Initialized;
        shared->fetchDue = true;
        shared->checkOn = true;
    });
}

void Config::StartFetch() {
    Service().FetchAndActivateAsync().ContinueWith([shared = _shared](const BackendTask<bool>&) {
        // The state must be written before checkOn. The other way round, Update could clear
        // checkOn while the state was still old, and the load after this step could be missed or
        // read too early.
        shared->state = State::Fetched;
        shared->checkOn = true;
    });
}

void Config::Update() {
    // The fetch is started after this frame's load, so that its completion always leads to a load of
    // its own.
    if (_shared->checkOn.exchange(false)) {
        State now = _shared->state.load();
        if (now == State::Initialized || now == State::Fetched) LoadValues();
    }
    if (_shared->fetchDue.exchange(false)) StartFetch();
}

// Runs after each step. Ads reads the capping values at each decision, so a second load takes
// effect at once, whereas the app key is used only by the first Ads::Init that runs.
void Config::LoadValues() {
    const IRemoteConfig& service = Service();
    _ironSourceId = service.GetValue(kIronSourceId).StringValue();
    _interstitialCappingTime = static_cast<float>(service.GetValue(kInterstitialCappingTime).DoubleValue());
    _interstitialRewardedVideoCappingTime =
        static_cast<float>(service.GetValue(kInterstitialRewardCappingTime).DoubleValue());
    _firstInterstitialCappingTime = static_cast<float>(service.GetValue(kFirstInterstitialCappingTime).DoubleValue());
    // Read as 64 bits; only the low 32 bits are kept.
    _gamesForInterstitial = static_cast<std::int32_t>(service.GetValue(kGamesForInterstitial).LongValue());
    _cheatEnabled = service.GetValue(kCheatEnabled).BooleanValue();

    // Announced after all fields are set, so listeners see the new values.
    if (EventManager* events = EventManager::Instance()) events->Annouce(EventType::ConfigsLoaded);
    if (Ads* ads = Ads::Instance()) ads->Init();
}

}  // namespace Kembra
