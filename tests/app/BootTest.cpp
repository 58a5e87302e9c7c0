#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/EventManager.h"
#include "app/MainThreadQueue.h"
#include "app/boot/GameManager.h"
#include "backends/AnalyticsBackend.h"
#include "backends/CallJournal.h"
#include "backends/SocialSdk.h"
#include "backends/StandIns.h"
#include "engine/Time.h"
#include "monetisation/Adjust.h"
#include "monetisation/Config.h"
#include "tests/scenes/SceneFlowFixture.h"

using backends::AnalyticsBackend;
using Kembra::DependencyStatus;
using Kembra::GameManager;
using Strings = std::vector<std::string>;

namespace {

// Only the opening of the message, so that it is counted whatever status and retry number follow.
constexpr const char* kGiveUpLine = "[GameManager] Analytics back end unavailable";

/// The gameplay scene's view, reduced to what the boot sequence is checked by: where and when it shows.
class GameplayStandIn : public Kembra::Scene {
public:
    // Points at the fixture's list, which the scene builder hands over after AddComponent; a null
    // pointer means the wake-up is not recorded.
    std::vector<std::thread::id>* threads = nullptr;

protected:
    void Awake() override {
        if (threads) threads->push_back(std::this_thread::get_id());
    }
};

/// A headless engine with the scene manager placed as the boot scene places it, a stand-in "Gameplay"
/// scene, a listener that notes on which thread remote configuration's announcement arrives, and the
/// outside services reset.
class BootTest : public sceneflow::SceneFlowTest {
protected:
    BootTest() {
        backends::StandIns::Reset();
        engine::SceneLoader::Register("Gameplay", [this](engine::Scene&) {
            ++gameplayBuilds;
            engineThreads.push_back(std::this_thread::get_id());
            auto& view = engine::GameObject::Create("GameplayView").AddComponent<GameplayStandIn>();
            // The view's wake-up is recorded only if it comes after this assignment; the thread
            // test counts on that entry.
            view.threads = &engineThreads;
        });
        // Subscribed before any test creates the boot object, so the first announcement is not
        // missed.
        Kembra::EventManager::Instance()->Subscribe(Kembra::EventType::ConfigsLoaded,
                                                    Kembra::EventCallback::Of<&BootTest::OnConfigsLoaded>(this));
        MakeManager();
    }
    ~BootTest() override {
        // No check of this test may complete into the next one.
        backends::StandIns::Reset();
    }

    static AnalyticsBackend& backend() { return AnalyticsBackend::Instance(); }

    GameManager& MakeBoot() {
        auto& boot = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        bootRef = boot;
        return boot;
    }
    GameManager& boot() { return *bootRef; }

    /// Steps frames, letting the back end's worker finish what it was given before each one, so that a
    /// completed check is always handed over on the next frame.
    void StepWithWorker(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Waiting before the step matters: a check finished now is picked up by this very
            // frame, which keeps frame counts independent of the worker's real speed.
            backend().WaitUntilIdle();
            Step();
        }
    }

    /// Real-time stamps of the calls in the analytics stand-in's journal named `call`.
    std::vector<double> CallTimes(const std::string& call) const {
        std::vector<double> times;
        std::ifstream in(backends::CallJournal::PathOf("analytics"));
        for (std::string line; std::getline(in, line);) {
            // The journal holds one JSON record per line; "t" is the time stamp the retry spacing
            // is measured with.
            auto record = nlohmann::json::parse(line);
            if (record["call"] == call) times.push_back(record["t"].get<double>());
        }
        return times;
    }

    /// The services the start-up branch starts, by what they report of themselves.
    static Strings StartedServices() {
        // The list has a fixed order, Config before Adjust, so it shows which services started and
        // not which came first.
        Strings started;
        if (Kembra::Config::Instance()->state() != Kembra::Config::State::None) started.push_back("Config.Init");
        if (Kembra::Adjust::Instance()->Initialized()) started.push_back("Adjust.Init");
        return started;
    }

    void OnConfigsLoaded(const std::any&) {
        ++configsLoaded;
        engineThreads.push_back(std::this_thread::get_id());
    }

    int configsLoaded = 0;
    engine::Ref<GameManager> bootRef;
    int gameplayBuilds = 0;
    /// Threads on which engine-side work of the boot sequence ran.
    std::vector<std::thread::id> engineThreads;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(BootTest, WhenCreatedSetsTheFrameRateStartsTheCheckAndTheSocialSdk) {
    MakeBoot();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(backend().ChecksStarted(), 1);
    EXPECT_TRUE(backends::SocialSdk::Instance().IsInitialized());
    EXPECT_EQ(backends::SocialSdk::Instance().InitCalls(), 1);
    EXPECT_FALSE(GameManager::FirebaseOk());
}

TEST_F(BootTest, OpensGameplayOnlyAfterTheCheckResultWasHandedToTheMainThread) {
    // Held before the boot object exists, because its creation starts the check at once.
    backend().HoldChecks();
    MakeBoot();
    Step(30);
    EXPECT_EQ(gameplayBuilds, 0);
    EXPECT_TRUE(manager().IsIdle());
    EXPECT_EQ(manager().QueuedCount(), 0);
    EXPECT_TRUE(StartedServices().empty()) << "no service is started while the check runs";
    EXPECT_FALSE(boot().IsStarted());

    backend().ReleaseChecks();
    backend().WaitUntilIdle();
    // The callback has run on the worker, yet no frame has passed, so the flag and analytics
    // collection must still be off.
    EXPECT_EQ(backend().CallbacksRun(), 1);
    EXPECT_FALSE(GameManager::FirebaseOk()) << "the worker's callback only hands the status over";
    EXPECT_FALSE(backend().AnalyticsCollectionEnabled());

    // This one frame takes over the result: it sets the flag, enables collection, starts both
    // services, disables the boot component and posts the gameplay request.
    Step();
    EXPECT_TRUE(GameManager::FirebaseOk());
    EXPECT_TRUE(backend().AnalyticsCollectionEnabled());
    EXPECT_TRUE(boot().IsStarted());
    EXPECT_FALSE(boot().enabled());
    EXPECT_EQ(StartedServices(), (Strings{"Config.Init", "Adjust.Init"}));
    EXPECT_EQ(manager().QueuedCount(), 1) << "the gameplay request is posted, not yet run";
    // The posted request is carried out here; the scene builder has not run before this point.
    SettleQueue();
    EXPECT_EQ(gameplayBuilds, 1);
    EXPECT_EQ(manager().VisibleScenes().size(), 1u);
    EXPECT_NE(manager().GetLoadedScene(Kembra::SceneID::Gameplay), nullptr);
}

TEST_F(BootTest, StartUpBranchRunsOnceWhileFirebaseOkStaysTrue) {
    MakeBoot();
    // Long enough for a repeated start-up to show as a second gameplay build or a second check.
    StepWithWorker(240);
    ASSERT_TRUE(GameManager::FirebaseOk());
    EXPECT_EQ(StartedServices(), (Strings{"Config.Init", "Adjust.Init"}));
    EXPECT_EQ(gameplayBuilds, 1);
    EXPECT_EQ(backend().ChecksStarted(), 1);
    EXPECT_NE(bootRef, nullptr) << "the boot object stays beneath the gameplay scene";
    EXPECT_EQ(GameManager::Instance(), &boot());
}

TEST_F(BootTest, EngineWorkRunsOnTheMainThreadWhileTheCallbackRunsOnTheWorker) {
    MakeBoot();
    StepWithWorker(120);
    ASSERT_EQ(gameplayBuilds, 1);
    EXPECT_NE(backend().WorkerThreadId(), mainThread);
    EXPECT_EQ(configsLoaded, 2) << "after the defaults, and after the fetch";
    // The size is asserted first, as the loop below would pass on an empty list.
    ASSERT_EQ(engineThreads.size(), 4u) << "two announcements of remote configuration, scene build, view wake-up";
    for (std::thread::id id : engineThreads) EXPECT_EQ(id, mainThread);
}

TEST_F(BootTest, AFreshEngineRunStartsWithFirebaseOkFalse) {
    MakeBoot();
    StepWithWorker(2);
    ASSERT_TRUE(GameManager::FirebaseOk());
    // The back end is reset as well as the engine, so that no finished check of the first run can
    // set the flag again.
    backend().Reset();
    Restart();
    EXPECT_FALSE(GameManager::FirebaseOk());
}

struct RetryCase {
    // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    /// Checks that fail before one reports Available.
    int failures;
    // The first check plus at most three retries: 1 failure gives 2 checks, 3 give 4, and 50 still
    // give 4.
    int expectedChecks;
    // True once the failures use up the first check and all three retries, that is from 4 failures
    // on.
    bool withoutAnalytics;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.name; }

class BootRetry : public BootTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(BootRetry, RetriesAFailedCheckThreeTimesASecondApartThenGoesOnWithoutAnalytics) {
    const RetryCase& c = GetParam();
    // Set before MakeBoot, or the first check would already have started without the failure.
    backend().FailNextChecks(c.failures, DependencyStatus::UnavailableMissing);
    MakeBoot();
    // Six seconds at 60 frames a second; three retries a second apart need a little over three, so
    // a surplus fifth check would show.
    StepWithWorker(6 * 60);

    EXPECT_EQ(backend().ChecksStarted(), c.expectedChecks);
    std::vector<double> times = CallTimes("CheckAndFixDependenciesAsync");
    ASSERT_EQ(static_cast<int>(times.size()), c.expectedChecks);
    // Simulated clock: a retry waits one second after the failure reached the main thread a frame later.
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The lower bound allows for rounding. The upper one leaves three frames, 0.05 s, for
        // handing the failure over and starting the next check.
        EXPECT_GE(times[i] - times[i - 1], 1.0 - 1e-6) << i;
        EXPECT_LE(times[i] - times[i - 1], 1.0 + 3.0 / 60.0) << i;
    }
    EXPECT_EQ(GameManager::FirebaseOk(), !c.withoutAnalytics);
    EXPECT_EQ(backend().AnalyticsCollectionEnabled(), !c.withoutAnalytics);
    EXPECT_EQ(boot().IsWithoutAnalytics(), c.withoutAnalytics);
    EXPECT_EQ(log.Count(kGiveUpLine), c.withoutAnalytics ? 1 : 0);
    if (c.withoutAnalytics) {
        EXPECT_TRUE(
            log.Contains("[GameManager] Analytics back end unavailable (dependency status 3) after 3 "
                         "retries; starting without it, analytics events stay queued"));
    }
    // Both services and the gameplay scene must come up in every case, including those that give
    // up on analytics.
    EXPECT_EQ(StartedServices(), (Strings{"Config.Init", "Adjust.Init"}));
    EXPECT_EQ(gameplayBuilds, 1);
}

INSTANTIATE_TEST_SUITE_P(BootDependencyCheck, BootRetry,
                         ::testing::Values(RetryCase{"FirstCheckSucceeds", 0, 1, false},
                                           RetryCase{"OneFailure", 1, 2, false},
                                           RetryCase{"LastRetrySucceeds", 3, 4, false},
                                           RetryCase{"AllFourFail", 4, 4, true},
                                           RetryCase{"BackEndNeverComes", 50, 4, true}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

TEST(BootMainThreadQueue, RunsWorkPostedFromOtherThreadsOnTheDrainingThreadOldestFirst) {
    Kembra::MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            queue.Post([&order, &ranOn, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // Joining first guarantees that all 100 items are queued before the drain and that the results
    // do not depend on timing.
    poster.join();
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(queue.Drain(), 100);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    for (std::thread::id id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(queue.Empty());
}

// Drain handles only what was queued when it began. Otherwise work that posts itself again would
// keep a single drain, and so a frame, from ending.
TEST(BootMainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    Kembra::MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        // The outer work runs in the first drain and raises runs to 1; this inner one raises it to
        // 2 in the second.
        queue.Post([&] { ++runs; });
    });
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(runs, 2);
}

}  // namespace
