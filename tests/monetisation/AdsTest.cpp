/*
 * Drives the ad policy frame by frame against a simulated ad service and checks when interstitials
 * and rewarded videos may show, what the caller's callback gets and what is reported. A test edits
 * `settings` first, then calls StartPolicyAt, which hands them to the service and starts the
 * policy; a test that changes them later has to call Configure again. Time then moves on in steps
 * just longer than the configured latencies. Results are read back from callbacks, the service's
 * counters, the journal, recorded events, attribution tokens and toasts. The parameterised suites
 * run one scenario over a table of cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "monetisation/Adjust.h"
#include "monetisation/Ads.h"
#include "monetisation/Analytics.h"
#include "monetisation/Config.h"
#include "services/Profile.h"
#include "tests/monetisation/MonetisationFixture.h"

using Kembra::Adjust;
using Kembra::Ads;
using Kembra::RewardedVideoState;
using monetisation::Strings;

namespace {

// Compared by exact equality with the toasts that the policy sends, so a change of wording there
// has to be made here too.
constexpr const char* kNoVideo = "No video available at the moment. Try again later";
constexpr const char* kNoInternet = "No internet connection. Try again";
constexpr const char* kRetry = "Video failed to show. Please retry";

/// The ad policy over the ad-mediation stand-in, with remote configuration at its built-in values and
/// attribution started; the analytics back end is not ready, so events wait in the analytics queue.
class AdsTest : public monetisation::MonetisationTest {
protected:
    // The steps in the tests are sized from these values. An interstitial shows 0.5 s after the
    // request and closes 4.0 s later, so 0.55 s reaches the show and 4.6 s the close. A video
    // opens after 0.5 s and runs 10 s, so 11.0 s covers the whole 10.5 s.
    AdsTest() {
        settings.interstitial.loadLatency = 1.0;
        settings.interstitial.showLatency = 0.5;
        settings.interstitial.duration = 4.0;
        settings.rewardedVideo.openLatency = 0.5;
        settings.rewardedVideo.duration = 10.0;
        settings.rewardedVideo.closeAfter = 3.0;
        // Attribution drops events tracked before its Init, so without this call TrackedTokens
        // would stay empty.
        Adjust::Instance()->Init();
    }

    Ads& ads() { return *Ads::Instance(); }
    Kembra::Profile& profile() { return *Kembra::Profile::Instance(); }

    /// Starts the policy at `seconds` of real time, with the stand-in set to `settings`.
    void StartPolicyAt(double seconds) {
        // An absolute time, not a delay: the start-up rule counts from time zero, while the first
        // capping time counts from the Init below.
        StepUntil(seconds);
        // Has to come before Init, which already calls the service and passes on the advertiser id
        // from these settings.
        mediation().Configure(settings);
        ads().Init();
        ASSERT_EQ(ads().state(), Ads::State::Initialized);
    }
    /// Steps until the policy has an interstitial ready (at most `limit` frames).
    void WaitForInterstitial(int limit = 600) {
        // The limit turns an ad that never loads into a failed assertion instead of an endless
        // loop; 600 frames are ten seconds at 60 frames a second. An ASSERT in a helper leaves
        // only the helper, so the calling test still runs on after it fails.
        for (int i = 0; i < limit && ads().interstitialState() != Kembra::InterstitialState::Available; ++i)
            StepWithWorkers();
        ASSERT_EQ(ads().interstitialState(), Kembra::InterstitialState::Available);
    }
    /// Attribution tokens tracked so far, in order.
    static Strings TrackedTokens() {
        Strings tokens;
        for (const auto& event : attribution().TrackedEvents()) tokens.push_back(event.token);
        return tokens;
    }
    /// The "place" parameter of the queued analytics event `name`, or none.
    static std::optional<std::string> PlaceOf(const std::string& name) {
        // Takes the first event of that name, and only if "place" is its sole parameter; an event
        // with a further parameter counts as no match. This works because the events are still
        // queued, which ends once the back end is ready and the queue is flushed.
        for (const auto& event : Kembra::Analytics::Instance()->QueuedEvents())
            if (event.Name() == name && event.Parameters() && event.Parameters()->size() == 1 &&
                (*event.Parameters())[0].name == "place")
                return (*event.Parameters())[0].value;
        return std::nullopt;
    }
    // Reads the overlay object itself, not a flag of the policy. Tests that expect it to be gone
    // after a show step another 0.6 s before they look.
    bool LoadingShown() { return manager().loadingShield->gameObject().activeSelf(); }

    backends::AdMediationSettings settings;
};

TEST_F(AdsTest, StartSetsTheAdvertiserIdInitialisesTheServiceAndLoadsTheFirstInterstitialThreeSecondsLater) {
    settings.advertiserId = "advertiser-42";
    StartPolicyAt(1.0);
    EXPECT_EQ(mediation().UserId(), "advertiser-42");
    EXPECT_EQ(analytics().UserId(), "advertiser-42");
    EXPECT_EQ(mediation().AppKey(), Kembra::Config::IronSrcID);
    EXPECT_EQ(mediation().ListenerCount(), 1u);

    // The policy started at 1.0 s, so the load is due at 4.0 s: none may have happened at 3.9 s,
    // and one frame of slack is allowed after 4.0 s.
    StepUntil(3.9);
    EXPECT_EQ(mediation().InterstitialLoads(), 0);
    StepUntil(4.0 + 1.0 / 60);
    EXPECT_EQ(mediation().InterstitialLoads(), 1);
    auto init = Journal("ad-mediation", "Init");
    auto load = Journal("ad-mediation", "LoadInterstitial");
    ASSERT_EQ(init.size(), 1u);
    ASSERT_EQ(load.size(), 1u);
    // The load happens on the first frame at or after its due time, so the gap may exceed three
    // seconds by up to one frame; 1e-6 absorbs floating-point rounding.
    EXPECT_NEAR(load[0]["t"].get<double>() - init[0]["t"].get<double>(), 3.0, 1.0 / 60 + 1e-6);

    ads().Init();
    EXPECT_EQ(Journal("ad-mediation", "Init").size(), 1u) << "a second start does nothing";
}

TEST_F(AdsTest, AnEmptyAdvertiserIdLeavesTheUserIdAttributionSet) {
    // Gives attribution's advertising id time to arrive before the policy starts. Otherwise the
    // final comparison could not show that an empty advertiser id leaves an existing user id
    // alone.
    StepUntil(1.0);
    const std::string fromAttribution = analytics().UserId();
    ASSERT_FALSE(fromAttribution.empty()) << "attribution's advertising id came first";
    settings.advertiserId = "";
    StartPolicyAt(1.0);
    EXPECT_EQ(analytics().UserId(), fromAttribution);
    EXPECT_TRUE(Journal("ad-mediation", "SetUserId").empty()) << "nothing to hand the ad service either";
    EXPECT_EQ(Journal("ad-mediation", "Init").size(), 1u) << "the policy starts all the same";
}

// Two waiting times apply to the first interstitial, and the later one decides: 45 s since
// start-up and 30 s since the policy started.
struct CappingCase {
    const char* name;
    double policyStart;
    /// The latest probe that is refused, and the first that is allowed.
    double refusedAt;
    double allowedAt;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const CappingCase& c, std::ostream* out) { *out << c.name; }

class AdsFirstInterstitial : public AdsTest, public testing::WithParamInterface<CappingCase> {};

TEST_P(AdsFirstInterstitial, WaitsForTheTimeSinceStartUpAndTheFirstCappingTimeSinceThePolicyStarted) {
    const CappingCase& c = GetParam();
    StartPolicyAt(c.policyStart);
    // With the ad already loaded, a refusal at the first probe can only come from the time rules.
    WaitForInterstitial();
    StepUntil(c.refusedAt);
    EXPECT_FALSE(ads().CanShowInterstitial());
    int finished = 0;
    // The callback runs even though the result is false, so a caller can put whatever comes next
    // in the callback and need not handle a refusal separately.
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++finished; }));
    EXPECT_EQ(finished, 1) << "a refused request is dealt with at once";
    StepUntil(c.allowedAt);
    EXPECT_TRUE(ads().CanShowInterstitial());
}

// Started at 5 s, the capping time ends at 5 + 30 = 35 s, so the 45 s since start-up decide.
// Started at 20 s, it ends at 20 + 30 = 50 s, which is later than 45 s and decides instead. The
// case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Capping, AdsFirstInterstitial,
                         testing::Values(CappingCase{"TimeSinceStartUpDecides", 5.0, 44.95, 45.0},
                                         CappingCase{"FirstCappingTimeDecides", 20.0, 49.95, 50.0}),
                         [](const testing::TestParamInfo<CappingCase>& info) { return info.param.name; });

TEST_F(AdsTest, AfterAnInterstitialTheNextNeedsTheCappingTimeOrTenPlays) {
    StartPolicyAt(5.0);
    StepUntil(45.0);
    WaitForInterstitial();
    int finished = 0;
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++finished; }));
    StepUntil(45.6);  // shown after the stand-in's 0.5 s
    EXPECT_EQ(finished, 1);
    // The show lands on a frame near 45.5 s, so its exact time is taken from the journal. The last
    // record is the shown event, since the request was recorded before it.
    const double shownAt = Journal("second-analytics", "RecordEvent").back()["t"].get<double>();
    WaitForInterstitial();  // the next one loads once this one has closed

    // The next ad has closed, loaded and become ready by now, so only the rules can refuse it
    // here, 0.1 s before the 45 s are over.
    StepUntil(shownAt + 44.9);
    EXPECT_FALSE(ads().CanShowInterstitial()) << "45 s since the last interstitial, not 30";
    // Nine plays are one short of the limit and the tenth lifts the time rule.
    profile().SetPlayCount(profile().PlayCount() + 9);
    EXPECT_FALSE(ads().CanShowInterstitial());
    profile().SetPlayCount(profile().PlayCount() + 1);
    EXPECT_TRUE(ads().CanShowInterstitial()) << "ten plays lift the time rule";
    // Taking the ten plays back leaves the time rule alone to allow the show; the extra
    // millisecond keeps rounding from landing the probe just before 45 s.
    profile().SetPlayCount(profile().PlayCount() - 10);
    StepUntil(shownAt + 45.0 + 1e-3);
    EXPECT_TRUE(ads().CanShowInterstitial());
}

TEST_F(AdsTest, AVipPlayerGetsNoInterstitialButStillGetsRewardedVideos) {
    StartPolicyAt(1.0);
    // At 100 s both waiting times are long over and an ad is ready, so being a VIP is the only
    // reason left to refuse.
    StepUntil(100.0);
    WaitForInterstitial();
    profile().SetVip(true);
    EXPECT_FALSE(ads().CanShowInterstitial());
    // An empty callback is accepted on this refused path;
    // AFailedShowLoadsAgainAndAClosedInterstitialLoadsTheNext passes one for shows that go ahead.
    EXPECT_FALSE(ads().ShowInterstitial(nullptr));
    std::optional<RewardedVideoState> outcome;
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) { outcome = s; });
    StepUntil(Now() + 11.0);
    EXPECT_EQ(outcome, RewardedVideoState::Watched);
}

TEST_F(AdsTest, ThreeFailedLoadsGiveTheRequestUpUntilTheNextAllowedShow) {
    // No load is ever filled, so each attempt ends in a failure.
    settings.interstitial.fillRate = 0.0;
    StartPolicyAt(1.0);
    StepUntil(30.0);
    EXPECT_EQ(mediation().InterstitialLoads(), 3) << "the first load and two retries";
    EXPECT_FALSE(ads().IsRequestingInterstitial());
    EXPECT_EQ(ads().interstitialState(), Kembra::InterstitialState::LoadFailed);

    StepUntil(45.0);
    // CanShowInterstitial answers for the rules alone and may be true with no ad loaded;
    // ShowInterstitial also needs a loaded ad and so returns false.
    ASSERT_TRUE(ads().CanShowInterstitial()) << "a given-up request does not block the rules";
    EXPECT_FALSE(ads().ShowInterstitial(nullptr));
    // Both events come from the show request, not from the three loads before it. Loading by
    // itself records nothing: the rewarded video suite also loads an interstitial and sees only
    // "ad_rw_" events.
    EXPECT_EQ(RecordedEvents(), (Strings{"ad_fs_requested", "ad_fs_load_failed"}));
    EXPECT_EQ(mediation().InterstitialLoads(), 4) << "the refused show starts a new request";
    EXPECT_TRUE(ads().IsRequestingInterstitial());
}

// One way a permitted show can end. With `showFails` the service reports the failure later, while
// with `showThrows` the request itself throws, so there is no later report to wait for and the
// callback has to run at once.
struct ShowCase {
    const char* name;
    bool showFails;
    bool showThrows;
    /// The callback has run right after ShowInterstitial returned.
    bool finishedAtOnce;
    Strings events;
    Strings tokens;
};
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class AdsShowInterstitial : public AdsTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AdsShowInterstitial, RunsTheCallbackWhenTheServiceHasDealtWithTheShow) {
    const ShowCase& c = GetParam();
    settings.interstitial.showFails = c.showFails;
    settings.interstitial.showThrows = c.showThrows;
    StartPolicyAt(5.0);
    StepUntil(45.0);
    WaitForInterstitial();
    int finished = 0;
    // True in all three cases, even when the show fails or throws: it means that the rules allowed
    // the show and an ad was loaded, not that the player saw it.
    EXPECT_TRUE(ads().ShowInterstitial([&] { ++finished; }));
    EXPECT_EQ(finished, c.finishedAtOnce ? 1 : 0);
    // The placement name carries the capping time of 45 s; see InterstitialPlacement at the end.
    EXPECT_EQ(mediation().InterstitialShows(), Strings{"FS45"});
    // Just past the 0.5 s show latency, with a shown ad still on screen for nearly 4 s. The
    // callback therefore belongs to the show and not to the close. The count must still be 1 where
    // it ran at once, so it never runs twice.
    StepUntil(Now() + 0.55);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(RecordedEvents(), c.events);
    EXPECT_EQ(TrackedTokens(), c.tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsShowInterstitial,
    testing::Values(
        ShowCase{"Shown", false, false, false, {"ad_fs_requested", "ad_fs_shown"}, {std::string(Adjust::FsShown)}},
        ShowCase{"ShowFailed", true, false, false, {"ad_fs_requested", "ad_fs_show_failed"}, {}},
        ShowCase{"RequestThrows", false, true, true, {"ad_fs_requested"}, {}}),
    [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(AdsTest, AFailedShowLoadsAgainAndAClosedInterstitialLoadsTheNext) {
    settings.interstitial.showFails = true;
    StartPolicyAt(5.0);
    StepUntil(45.0);
    WaitForInterstitial();
    ASSERT_TRUE(ads().ShowInterstitial(nullptr));
    StepUntil(Now() + 0.55);
    EXPECT_EQ(mediation().InterstitialLoads(), 2) << "the failure counts as an attempt and loads again";

    settings.interstitial.showFails = false;
    // The service is already running, so the changed settings have to be handed over again.
    mediation().Configure(settings);
    // More than 45 s after the failed show at about 45.5 s, so the time rule cannot refuse,
    // whether or not a failed show counts for it.
    StepUntil(100.0);
    WaitForInterstitial();
    ASSERT_TRUE(ads().ShowInterstitial(nullptr));
    // The show takes 0.5 s and the ad runs 4.0 s, so it closes at 4.5 s and the third load has
    // started by 4.6 s.
    StepUntil(Now() + 4.6);
    EXPECT_EQ(mediation().InterstitialLoads(), 3) << "closing the shown one loads the next";
}

struct RewardedCase {
    const char* name;
    bool watchToEnd;
    RewardedVideoState outcome;
    Strings events;
    Strings tokens;
    /// An interstitial may follow right after the video.
    bool interstitialRightAfter;
};
void PrintTo(const RewardedCase& c, std::ostream* out) { *out << c.name; }

class AdsRewardedVideo : public AdsTest, public testing::WithParamInterface<RewardedCase> {};

TEST_P(AdsRewardedVideo, HandsTheOutcomeToTheCallerAndRestartsTheCappingTimeOnlyWhenWatched) {
    const RewardedCase& c = GetParam();
    settings.rewardedVideo.watchToEnd = c.watchToEnd;
    StartPolicyAt(5.0);
    // Both waiting times are over before the video starts, so a refused interstitial at the end
    // can only be the video's doing.
    StepUntil(60.0);
    WaitForInterstitial();
    ASSERT_TRUE(ads().RewardedVideoReady());
    std::vector<RewardedVideoState> outcomes;
    ads().ShowRewardedVideo("revive", [&](RewardedVideoState s) { outcomes.push_back(s); });
    EXPECT_TRUE(ads().IsRewardedVideoPending());
    EXPECT_TRUE(LoadingShown());
    StepUntil(Now() + 0.55);
    EXPECT_EQ(PlaceOf("ad_rw_shown"), "revive");
    StepSeconds(0.6);
    EXPECT_FALSE(LoadingShown()) << "hidden when the video opened";
    // Brings the total to 11.15 s after the request, past the 10.5 s of a video watched to its
    // end; one closed early has ended before that.
    StepUntil(Now() + 10.0);

    EXPECT_EQ(outcomes, std::vector<RewardedVideoState>{c.outcome});
    EXPECT_FALSE(ads().IsRewardedVideoPending());
    EXPECT_EQ(RecordedEvents(), c.events);
    EXPECT_EQ(TrackedTokens(), c.tokens);
    // Only seconds have passed since the video ended. A watched one restarts the 45 s, so an
    // interstitial is refused; one closed early leaves the earlier allowance in place.
    EXPECT_EQ(ads().CanShowInterstitial(), c.interstitialRightAfter);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsRewardedVideo,
                         testing::Values(RewardedCase{"Watched",
                                                      true,
                                                      RewardedVideoState::Watched,
                                                      {"ad_rw_clicked", "ad_rw_shown", "ad_rw_watched"},
                                                      {std::string(Adjust::RwClicked), std::string(Adjust::RwShown),
                                                       std::string(Adjust::RwWatched)},
                                                      false},
                                         RewardedCase{"ClosedEarly",
                                                      false,
                                                      RewardedVideoState::Closed,
                                                      {"ad_rw_clicked", "ad_rw_shown"},
                                                      {std::string(Adjust::RwClicked), std::string(Adjust::RwShown)},
                                                      true}),
                         [](const testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

TEST_F(AdsTest, AnInterstitialShownAndARewardedVideoWatchedTrackTheSameToken) {
    // Pins the shared token: giving either event its own value must fail here. It also means that
    // a list of tokens cannot tell the two apart, so the event names have to.
    EXPECT_EQ(Adjust::FsShown, Adjust::RwWatched);
}

TEST_F(AdsTest, ASecondRequestWhileOneIsPendingIsClosedAtOnceAndRenamesThePendingOnesPlace) {
    StartPolicyAt(1.0);
    std::vector<RewardedVideoState> first, second;
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) { first.push_back(s); });
    // Refused because the first is still running, yet its place replaces the first one's. The
    // click was recorded earlier and keeps "shop", while the shown and watched events come later
    // and carry "revive".
    ads().ShowRewardedVideo("revive", [&](RewardedVideoState s) { second.push_back(s); });
    EXPECT_EQ(second, std::vector<RewardedVideoState>{RewardedVideoState::Closed});
    EXPECT_TRUE(first.empty());
    StepUntil(Now() + 11.0);
    EXPECT_EQ(first, std::vector<RewardedVideoState>{RewardedVideoState::Watched});
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(PlaceOf("ad_rw_clicked"), "shop");
    EXPECT_EQ(PlaceOf("ad_rw_shown"), "revive");
    EXPECT_EQ(PlaceOf("ad_rw_watched"), "revive");
    EXPECT_EQ(mediation().RewardedVideoShows(), 1);
}

// The network state changes only the first toast; the two that follow it are the same in every
// case.
struct ToastCase {
    const char* name;
    engine::Application::Reachability reachability;
    const char* firstToast;
};
void PrintTo(const ToastCase& c, std::ostream* out) { *out << c.name; }

class AdsFailedVideo : public AdsTest, public testing::WithParamInterface<ToastCase> {};

TEST_P(AdsFailedVideo, AFailedShowEndsWithFailedHidesTheOverlayAndShowsThreeToastsInTurn) {
    const ToastCase& c = GetParam();
    settings.rewardedVideo.showFails = true;
    StartPolicyAt(1.0);
    engine::Application::SetInternetReachability(c.reachability);
    std::vector<RewardedVideoState> outcomes;
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) { outcomes.push_back(s); });
    StepUntil(Now() + 0.55);

    EXPECT_EQ(outcomes, std::vector<RewardedVideoState>{RewardedVideoState::Failed});
    // All three toasts are handed to Android together as soon as the failure arrives; showing them
    // in turn is left to the toast layer checked below.
    EXPECT_EQ(bridge().ShownToasts(), (Strings{c.firstToast, kRetry, kRetry}));
    EXPECT_EQ(RecordedEvents(), (Strings{"ad_rw_clicked", "ad_rw_show_failed"}));
    EXPECT_FALSE(ads().IsRewardedVideoPending());
    StepSeconds(0.6);
    EXPECT_FALSE(LoadingShown());

    // On the UI layer one at a time, each for Android's short length.
    auto& toasts = backends::ToastLayer::Instance();
    // A short toast lasts 2 s. With the failure about 0.5 s after the request, the toasts end at
    // about 2.5, 4.5 and 6.5 s, and the checks at about 1.15, 3.15 and 7.15 s meet the first, the
    // second and none.
    EXPECT_EQ(toasts.Visible(), c.firstToast);
    StepSeconds(2.0);
    EXPECT_EQ(toasts.Visible(), kRetry);
    StepSeconds(4.0);
    EXPECT_EQ(toasts.Visible(), "");
    EXPECT_EQ(bridge().LiveObjects(), 0u) << "every Java handle is released";
}

INSTANTIATE_TEST_SUITE_P(
    Network, AdsFailedVideo,
    testing::Values(ToastCase{"NoNetwork", engine::Application::Reachability::NotReachable, kNoInternet},
                    ToastCase{"ViaCarrier", engine::Application::Reachability::ViaCarrier, kNoVideo},
                    ToastCase{"ViaLocalArea", engine::Application::Reachability::ViaLocalArea, kNoVideo}),
    [](const testing::TestParamInfo<ToastCase>& info) { return info.param.name; });

TEST_F(AdsTest, AVideoThatIsNotReadyIsRefusedWithNotReadyAndOneToast) {
    settings.rewardedVideo.available = false;
    StartPolicyAt(1.0);
    std::vector<RewardedVideoState> outcomes;
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) { outcomes.push_back(s); });
    // No stepping is needed, because the refusal reaches the callback before ShowRewardedVideo
    // returns. It is also no click: the only event is "ad_rw_not_available".
    EXPECT_EQ(outcomes, std::vector<RewardedVideoState>{RewardedVideoState::NotReady});
    EXPECT_EQ(bridge().ShownToasts(), Strings{kNoVideo});
    EXPECT_EQ(RecordedEvents(), Strings{"ad_rw_not_available"});
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ads().IsRewardedVideoPending());
}

TEST_F(AdsTest, AVideoGoneBetweenTheCheckAndTheShowEndsWithNotReadyAndHidesTheOverlay) {
    // Only the first availability check succeeds, so the policy goes ahead and finds the video
    // gone when it comes to show it.
    settings.rewardedVideo.availableChecks = 1;
    StartPolicyAt(1.0);
    std::vector<RewardedVideoState> outcomes;
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) { outcomes.push_back(s); });
    EXPECT_EQ(outcomes, std::vector<RewardedVideoState>{RewardedVideoState::NotReady});
    EXPECT_FALSE(ads().IsRewardedVideoPending()) << "not left pending for ever";
    EXPECT_EQ(mediation().RewardedVideoShows(), 0);
    StepSeconds(0.6);
    EXPECT_FALSE(LoadingShown());

    std::vector<RewardedVideoState> later;
    // A request still marked as pending would make this one end with Closed, so NotReady proves
    // that the first was cleared.
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) { later.push_back(s); });
    EXPECT_EQ(later, std::vector<RewardedVideoState>{RewardedVideoState::NotReady}) << "not refused as pending";
}

TEST_F(AdsTest, ACallerMayAskForTheNextVideoFromItsCallback) {
    StartPolicyAt(1.0);
    std::vector<RewardedVideoState> outcomes;
    // Works only if the policy clears its pending state before it runs the callback. Otherwise the
    // inner request would be closed at once and two outcomes would be there after the first video.
    ads().ShowRewardedVideo("shop", [&](RewardedVideoState s) {
        outcomes.push_back(s);
        ads().ShowRewardedVideo("again", [&](RewardedVideoState t) { outcomes.push_back(t); });
    });
    // The first video ends after 10.5 s and the second starts from its callback, ending at about
    // 21 s, within the 22 s stepped in all.
    StepUntil(Now() + 11.0);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(ads().IsRewardedVideoPending()) << "the second video runs";
    StepUntil(Now() + 11.0);
    EXPECT_EQ(outcomes, (std::vector<RewardedVideoState>{RewardedVideoState::Watched, RewardedVideoState::Watched}));
}

TEST_F(AdsTest, PassesPauseAndResumeOnAndHidesTheBannerWhateverTheServiceSays) {
    StartPolicyAt(1.0);
    engine::Application::Pause(true);
    EXPECT_TRUE(mediation().IsPaused());
    engine::Application::Pause(false);
    EXPECT_FALSE(mediation().IsPaused());

    settings.banner.throws = true;
    mediation().Configure(settings);
    // The service throws here; an exception that got out of HideBanner would fail the test.
    ads().HideBanner();
    EXPECT_EQ(Journal("ad-mediation", "HideBanner").size(), 1u);
    EXPECT_TRUE(Journal("ad-mediation", "LoadBanner").empty()) << "banners are not allowed";
}

TEST(AdsPlacement, IsFSFollowedByTheCappingTimeInTheGeneralFormat) {
    EXPECT_EQ(Ads::InterstitialPlacement(45.f), "FS45");
    EXPECT_EQ(Ads::InterstitialPlacement(60.f), "FS60");
    EXPECT_EQ(Ads::InterstitialPlacement(45.5f), "FS45.5");
    EXPECT_EQ(Ads::InterstitialPlacement(0.f), "FS0");
}

}  // namespace
