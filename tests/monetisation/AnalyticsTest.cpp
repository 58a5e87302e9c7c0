/*
 * Checks that analytics events survive until their back end is ready and that attribution starts
 * and tracks correctly. The analytics tests hold the boot object's dependency check, log events
 * into the queue, release the check and step one more frame for the flush; a second service
 * records each name at the time of the call. The attribution tests call Init themselves, since
 * events tracked before it are dropped, and follow the advertising id from a worker to the main
 * thread, where it becomes the analytics user id.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/GameManager.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "monetisation/Adjust.h"
#include "monetisation/Analytics.h"
#include "tests/monetisation/MonetisationFixture.h"

using backends::AnalyticsBackend;
using Kembra::Adjust;
using Kembra::Analytics;
using Kembra::AnalyticsParameter;
using Kembra::GameManager;
using monetisation::Strings;
using Params = std::vector<AnalyticsParameter>;

namespace {

/// Logs "C" from its own per-frame update in the frame in which the back end becomes ready; made after
/// the boot object, so it runs after the boot object's update and before the queue's next flush.
class LogsOnceReady : public engine::Behaviour {
protected:
    void Update() override {
        // The back end is already ready at this point while earlier events still wait in the
        // queue, which is the one moment when a direct send could overtake them. `done` limits
        // this to a single event.
        if (done || !GameManager::FirebaseOk()) return;
        done = true;
        Analytics::Instance()->LogEvent("C");
    }

private:
    bool done = false;
};

/// The analytics queue with the boot object's dependency check held, so that the test decides when the
/// back end becomes ready.
class AnalyticsTest : public monetisation::MonetisationTest {
protected:
    AnalyticsTest() {
        // The scene's builder does nothing, so loading it by name adds no objects that might log
        // events of their own.
        engine::SceneLoader::Register("Gameplay", [](engine::Scene&) {});
        // Asking for the instance creates the queue, before any boot object exists.
        queue = Analytics::Instance();
    }
    /// Makes the boot object, with its first check held and the first `failures` checks failing.
    void Boot(int failures = 0) {
        // The failures and the hold are set before the component is made, so that its very first
        // check already meets them.
        analytics().FailNextChecks(failures, Kembra::DependencyStatus::UnavailableMissing);
        analytics().HoldChecks();
        boot = engine::GameObject::Create("Kembra.GameManager").AddComponent<GameManager>();
    }
    /// Releases the check and steps until the back end is ready.
    void BecomeReady() {
        analytics().ReleaseChecks();
        // The result of the check needs a few frames to come back, five at most here. The loop
        // stops in the very frame in which the back end becomes ready, before the queue's next
        // flush, so callers step once more before they look at what was sent.
        for (int i = 0; i < 5 && !GameManager::FirebaseOk(); ++i) StepWithWorkers();
        ASSERT_TRUE(GameManager::FirebaseOk());
    }
    static std::vector<AnalyticsBackend::LoggedEvent> Sent() { return analytics().LoggedEvents(); }

    Analytics* queue = nullptr;
    engine::Ref<GameManager> boot;
};

TEST_F(AnalyticsTest, EventsLoggedBeforeTheBackEndIsReadyAreSentInOrderOnceItIs) {
    Boot();
    queue->LogEvent("A");
    queue->LogEvent("B", "place", "shop");
    // Frames alone send nothing while the check is held.
    Step(3);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(queue->QueuedEvents().size(), 2u);
    EXPECT_FALSE(queue->QueuedEvents()[0].Parameters().has_value()) << "an event by name alone has none";
    EXPECT_EQ(RecordedEvents(), (Strings{"A", "B"})) << "the second service records at the time of the call";

    BecomeReady();
    // This frame flushes the queue; from then on an event such as "D" below goes out during the
    // call itself.
    StepWithWorkers();
    EXPECT_EQ(Sent(),
              (std::vector<AnalyticsBackend::LoggedEvent>{{"A", std::nullopt}, {"B", Params{{"place", "shop"}}}}));
    EXPECT_TRUE(queue->QueuedEvents().empty());

    queue->LogEvent("D", "a", "1", "b", "2");
    EXPECT_EQ(Sent().back(), (AnalyticsBackend::LoggedEvent{"D", Params{{"a", "1"}, {"b", "2"}}}))
        << "sent at once when ready, both parameters in order";
    EXPECT_EQ(RecordedEvents(), (Strings{"A", "B", "D"})) << "queued events are not recorded twice";
}

TEST_F(AnalyticsTest, AnEventLoggedInTheFrameTheBackEndBecomesReadyFollowsTheQueuedOnes) {
    Boot();
    // Has to be made after Boot, because the order of creation sets the order of updates: the
    // logger must see the back end become ready in that same frame.
    engine::GameObject::Create("Logger").AddComponent<LogsOnceReady>();
    queue->LogEvent("A");
    queue->LogEvent("B");
    // "C" is logged during the last of these frames, with "A" and "B" still queued. It has to join
    // the queue behind them; sent directly, it would arrive first.
    BecomeReady();
    StepWithWorkers();
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Sent()[0].name, "A");
    EXPECT_EQ(Sent()[1].name, "B");
    EXPECT_EQ(Sent()[2].name, "C");
}

TEST_F(AnalyticsTest, AFailingBackEndIsLoggedAndNeverReachesTheCallerNorStopsTheFlush) {
    Boot();
    // Stays in force for the whole test, so "B" fails once in the flush and once more when it is
    // logged directly.
    analytics().FailEventsNamed("B");
    queue->LogEvent("A");
    queue->LogEvent("B");
    queue->LogEvent("C");
    BecomeReady();
    StepWithWorkers();
    // "C" arrives although "B" failed before it, so each event's failure is caught by itself and
    // the flush goes on.
    EXPECT_EQ(Sent(), (std::vector<AnalyticsBackend::LoggedEvent>{{"A", std::nullopt}, {"C", std::nullopt}}));
    EXPECT_EQ(log.Count("Firebase analytics exception: "), 1);
    EXPECT_TRUE(queue->QueuedEvents().empty()) << "the failed event is dropped";

    EXPECT_NO_THROW(queue->LogEvent("B", "place", "shop"));
    // The count includes the failure from the flush, so both ways of sending log the same message:
    // one from the flush and one from the direct call make two.
    EXPECT_EQ(log.Count("Firebase analytics exception: analytics back end stand-in: LogEvent(B) failed"), 2);
    EXPECT_EQ(RecordedEvents().back(), "B") << "the second service still records the name";
}

TEST_F(AnalyticsTest, WhenTheBackEndNeverComesTheGameGoesOnAndTheEventsStayQueued) {
    // Fifty failing checks are more than the boot object gets through before it gives up, which it
    // has done by 6 s.
    Boot(50);
    queue->LogEvent("A");
    analytics().ReleaseChecks();
    StepUntil(6.0);
    ASSERT_TRUE(boot->IsWithoutAnalytics());
    ASSERT_TRUE(boot->IsStarted());
    // An event logged after the boot object has given up is still queued behind "A"; it is neither
    // sent nor dropped.
    queue->LogEvent("B");
    StepWithWorkers(10);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(queue->QueuedEvents().size(), 2u);
    EXPECT_EQ(queue->QueuedEvents()[1].Name(), "B");
    EXPECT_EQ(RecordedEvents(), (Strings{"A", "B"}));
}

TEST_F(AnalyticsTest, TheSecondServiceIsInitialisedWhenTheQueueIsMade) {
    // No Boot is needed: the fixture has already made the queue, and that alone initialises the
    // second service.
    EXPECT_TRUE(backends::SecondAnalytics::Instance().IsInitialized());
}

class AdjustTest : public monetisation::MonetisationTest {
protected:
    Adjust& adjust() { return *Adjust::Instance(); }
};

TEST_F(AdjustTest, TrackingBeforeInitIsDroppedSilently) {
    // Removes what the set-up may have logged, so that an empty log at the end speaks only for the
    // two calls below.
    log.Clear();
    adjust().TrackEvent(std::string(Adjust::RwClicked));
    adjust().TrackEvent(std::string(Adjust::RwShown), "level", "3");
    EXPECT_FALSE(adjust().Initialized());
    EXPECT_TRUE(attribution().TrackedEvents().empty());
    EXPECT_TRUE(Journal("attribution").empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdjustTest, InitStartsTheServiceWithTheAppTokenAndSettingsThenTracksByToken) {
    adjust().Init();
    EXPECT_TRUE(adjust().Initialized());
    auto config = attribution().StartedWith();
    // Stops the test here if the service was never started, because the checks below dereference
    // `config`.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appToken, Adjust::AppToken);
    EXPECT_EQ(config->environment, Kembra::AttributionConfig::Environment::Production);
    EXPECT_EQ(config->logLevel, Kembra::AttributionConfig::LogLevel::Verbose);
    EXPECT_TRUE(config->allowSuppressLogLevel);
    EXPECT_FALSE(config->sendInBackground);
    EXPECT_FALSE(config->eventBufferingEnabled);
    EXPECT_TRUE(config->launchDeferredDeeplink);
    EXPECT_EQ(config->callbackReceiverName, "Adjust");

    // The call with a token alone must send no callback parameters, and the one with a key and a
    // value exactly that pair.
    adjust().TrackEvent(std::string(Adjust::RwShown));
    adjust().TrackEvent(std::string(Adjust::LevelStart), "level", "3");
    auto tracked = attribution().TrackedEvents();
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[0].token, Adjust::RwShown);
    EXPECT_TRUE(tracked[0].callbackParameters.empty());
    EXPECT_EQ(tracked[1].token, Adjust::LevelStart);
    EXPECT_EQ(tracked[1].callbackParameters, (std::vector<std::pair<std::string, std::string>>{{"level", "3"}}));
    auto lines = Journal("attribution", "TrackEvent");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["callbackParameters"]["level"], "3");
}

TEST_F(AdjustTest, TokensHaveTheServicesShapes) {
    // Checks the shape only: six lower-case letters or digits for an event, twelve characters for
    // the app. A wrong token of the right shape still passes.
    for (std::string_view token :
         {Adjust::LevelStart, Adjust::RwClicked, Adjust::RwShown, Adjust::RwWatched, Adjust::FsShown}) {
        EXPECT_EQ(token.size(), 6u) << token;
        for (char c : token) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(c)) << token;
    }
    EXPECT_EQ(Adjust::AppToken.size(), 12u);
}

TEST_F(AdjustTest, TheAdvertisingIdBecomesTheUserIdOnTheMainThreadAndAnEmptyOneChangesNothing) {
    attribution().SetAdvertisingId("ad-id-1");
    adjust().Init();
    // Waits for the worker alone. No frame has run yet, so the id it read has not been applied,
    // and the Step below is what applies it.
    attribution().WaitUntilIdle();
    EXPECT_EQ(analytics().UserId(), "") << "handed to the main thread, not set on the worker";
    Step();
    EXPECT_EQ(analytics().UserId(), "ad-id-1");

    attribution().SetAdvertisingId("");
    adjust().Init();
    attribution().WaitUntilIdle();
    // Two frames are enough for an id to be applied, as one was above, so the unchanged value
    // shows that the empty id was ignored.
    Step(2);
    EXPECT_EQ(analytics().UserId(), "ad-id-1");
}

}  // namespace
