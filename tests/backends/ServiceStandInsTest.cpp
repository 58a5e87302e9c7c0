/*
 * Exercises the local replacements for remote config, ads, timed work and the Android bridge,
 * driving them by engine frames and checking what game code would see. The fixture resets them all
 * around each test and can step the engine up to a chosen time, letting background workers finish
 * before each frame. Settings reach the services as JSON files written into the test's data
 * folder, so a file has to be in place before the fetch or Init() that reads it. Remote config
 * tasks complete on a worker thread, whereas ad events arrive on the main thread.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backends/AdMediation.h"
#include "backends/AnalyticsBackend.h"
#include "backends/AndroidBridge.h"
#include "backends/CallJournal.h"
#include "backends/RealTimeScheduler.h"
#include "backends/StandIns.h"
#include "backends/ToastLayer.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "tests/support/EngineTest.h"

using backends::AdMediation;
using backends::AdMediationSettings;
using backends::AndroidBridge;
using Kembra::ConfigValue;
using Kembra::JavaException;
using Strings = std::vector<std::string>;

namespace {

class StandInTest : public testsupport::EngineTest {
protected:
    // Reset on both sides of a test, because the services are shared instances that would carry
    // state into the next one.
    StandInTest() { backends::StandIns::Reset(); }
    ~StandInTest() override { backends::StandIns::Reset(); }
    void StepUntil(double seconds) {
        // The small slack absorbs rounding in the summed frame times. If the clock reads
        // 0.4999999999 for a target of 0.5, the loop stops there and does not run one frame too
        // many.
        while (engine::Time::realtimeSinceStartup() + 1e-9 < seconds) {
            backends::StandIns::WaitUntilIdle();
            Step();
        }
    }
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // the next call. An existing file is overwritten.
    void WriteDataFile(const std::string& name, const std::string& text) { std::ofstream(dataFolder / name) << text; }
};

class RemoteConfigStandIn : public StandInTest {
protected:
    static backends::RemoteConfig& service() { return backends::AnalyticsBackend::Instance().RemoteConfig(); }
    // Waits for the worker before reading, as the result is set there. The task is passed by
    // value, and the copy refers to the same work as the caller's.
    static bool Finish(Kembra::BackendTask<bool> task) {
        backends::AnalyticsBackend::Instance().WaitUntilIdle();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(RemoteConfigStandIn, ActivatesTheFilesValuesOverTheDefaultsAndForgetsThemWhenTheFileGoes) {
    EXPECT_FALSE(service().GetValue("speed").HasValue()) << "an unknown key has no value";
    ASSERT_TRUE(Finish(service().SetDefaultsAsync({{"speed", ConfigValue(2.5f)}, {"name", ConfigValue("a")}})));
    EXPECT_EQ(service().GetValue("speed").source(), ConfigValue::Source::Default);
    EXPECT_TRUE(Finish(service().FetchAndActivateAsync())) << "no file: the fetch succeeds with nothing new";
    EXPECT_DOUBLE_EQ(service().GetValue("speed").DoubleValue(), 2.5);

    WriteDataFile("remote-config.json", R"({"speed": 4, "extra": true})");
    EXPECT_TRUE(Finish(service().FetchAndActivateAsync()));
    EXPECT_DOUBLE_EQ(service().GetValue("speed").DoubleValue(), 4.0);
    EXPECT_EQ(service().GetValue("speed").source(), ConfigValue::Source::Remote);
    EXPECT_TRUE(service().GetValue("extra").BooleanValue()) << "a key without a default takes any scalar";
    // The file has no "name", so the default still shows through beside the remote values.
    EXPECT_EQ(service().GetValue("name").StringValue(), "a");

    std::filesystem::remove(dataFolder / "remote-config.json");
    EXPECT_TRUE(Finish(service().FetchAndActivateAsync()));
    EXPECT_DOUBLE_EQ(service().GetValue("speed").DoubleValue(), 2.5) << "an activation replaces the whole set";
}

TEST_F(RemoteConfigStandIn, AFetchWithoutNetworkFailsAndKeepsTheValuesActivatedBefore) {
    Finish(service().SetDefaultsAsync({{"speed", ConfigValue(2.5f)}}));
    WriteDataFile("remote-config.json", R"({"speed": 4})");
    ASSERT_TRUE(Finish(service().FetchAndActivateAsync()));
    // Three different numbers tell the outcomes apart: 8 would mean the fetch went through, 2.5
    // that the failure dropped the active values, and 4 that they were kept.
    WriteDataFile("remote-config.json", R"({"speed": 8})");
    engine::Application::SetInternetReachability(engine::Application::Reachability::NotReachable);
    EXPECT_FALSE(Finish(service().FetchAndActivateAsync()));
    EXPECT_DOUBLE_EQ(service().GetValue("speed").DoubleValue(), 4.0);
}

TEST_F(RemoteConfigStandIn, TasksCompleteOnTheBackEndsWorkerThread) {
    std::thread::id ranOn;
    auto task = service().SetDefaultsAsync({});
    // The id is written on the worker and read after Finish() has waited for it.
    task.ContinueWith([&](const Kembra::BackendTask<bool>&) { ranOn = std::this_thread::get_id(); });
    Finish(task);
    EXPECT_EQ(ranOn, backends::AnalyticsBackend::Instance().WorkerThreadId());
}

TEST(ConfigValue, ReadsEachKindAsEveryOther) {
    struct Case {
        ConfigValue value;
        std::string text;
        double number;
        std::int64_t integer;
        bool flag;
    };
    // Text and numbers follow different rules. The text "12" reads as false although the number 45
    // reads as true, and the text "10.5" gives the integer 0, not 10. The large value is 2^32 + 5,
    // which would come out as 5 if it were cut to 32 bits.
    const Case cases[] = {
        {ConfigValue("12"), "12", 12.0, 12, false},
        {ConfigValue("true"), "true", 0.0, 0, true},
        {ConfigValue("10.5"), "10.5", 10.5, 0, false},
        {ConfigValue(45.f), "45", 45.0, 45, true},
        {ConfigValue(0.5), "0.5", 0.5, 0, true},
        {ConfigValue(std::int64_t{4294967301}), "4294967301", 4294967301.0, 4294967301, true},
        {ConfigValue(false), "false", 0.0, 0, false},
        {ConfigValue(), "", 0.0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.StringValue(), c.text);
        EXPECT_DOUBLE_EQ(c.value.DoubleValue(), c.number);
        EXPECT_EQ(c.value.LongValue(), c.integer);
        EXPECT_EQ(c.value.BooleanValue(), c.flag);
    }
}

/// Notes the ad events it receives, with the real time of each.
class Listener : public Kembra::IAdMediationListener {
public:
    // The three lists grow together in Note(), so one index describes one event: what came, when,
    // and on which thread.
    Strings events;
    std::vector<double> times;
    std::vector<std::thread::id> threads;

    void OnInterstitialAdReady() override { Note("ready"); }
    void OnInterstitialAdLoadFailed(const Kembra::AdError&) override { Note("load failed"); }
    void OnInterstitialAdShowSucceeded() override { Note("shown"); }
    void OnInterstitialAdClosed() override { Note("closed"); }

private:
    void Note(const char* what) {
        events.push_back(what);
        times.push_back(engine::Time::realtimeSinceStartup());
        threads.push_back(std::this_thread::get_id());
    }
};

class AdMediationStandIn : public StandInTest {
protected:
    static AdMediation& service() { return AdMediation::Instance(); }
};

TEST_F(AdMediationStandIn, SpreadsFillsEvenlyAndAnswersOnTheMainThreadAfterTheLatency) {
    Listener listener;
    service().Subscribe(listener);
    service().Init("key");
    AdMediationSettings settings;
    settings.interstitial.fillRate = 0.5;
    settings.interstitial.loadLatency = 0.5;
    // Applied after Init(), which reads settings of its own from the file.
    service().Configure(settings);
    for (int i = 0; i < 4; ++i) {
        double asked = engine::Time::realtimeSinceStartup();
        service().LoadInterstitial();
        // Each load is answered before the next is asked, so times.back() belongs to this request.
        // The tolerance allows for an answer landing one frame of 1/60 s off.
        StepUntil(asked + 0.5);
        EXPECT_NEAR(listener.times.back() - asked, 0.5, 1.0 / 60);
    }
    // A fill rate of 0.5 means every second load, in a fixed pattern and not by chance: adding 0.5
    // per load reaches a whole ad at loads two and four.
    EXPECT_EQ(listener.events, (Strings{"load failed", "ready", "load failed", "ready"}));
    for (std::thread::id id : listener.threads) EXPECT_EQ(id, std::this_thread::get_id());
    // The fourth load was filled, so there is an ad to show below. Showing it would normally raise
    // events, and ten seconds leave time for them.
    EXPECT_TRUE(service().IsInterstitialReady());
    service().Unsubscribe(listener);
    service().ShowInterstitial("FS45");
    StepUntil(engine::Time::realtimeSinceStartup() + 10.0);
    EXPECT_EQ(listener.events.size(), 4u) << "an unsubscribed listener hears nothing";
}

TEST_F(AdMediationStandIn, ReadsItsSettingsFileAtInitAndKeepsDefaultsForValuesOfTheWrongKind) {
    // One bad value does not spoil the file: the fill rate falls back to its default of 1, while
    // the advertiser id and the rewarded video flag beside it are still used.
    WriteDataFile(
        "ad-mediation.json",
        R"({"advertiserId": "abc", "interstitial": {"fillRate": "all"}, "rewardedVideo": {"available": false}})");
    service().Init("key");
    EXPECT_EQ(service().GetAdvertiserId(), "abc");
    EXPECT_DOUBLE_EQ(service().Settings().interstitial.fillRate, 1.0);
    EXPECT_FALSE(service().IsRewardedVideoAvailable());
    EXPECT_TRUE(log.Contains("[AdMediation] ad-mediation.json: \"fillRate\" has the wrong kind"));
    auto lines = std::ifstream(backends::CallJournal::PathOf("ad-mediation"));
    std::string first;
    // Init() is the first recorded call, and its record carries the key it was given.
    std::getline(lines, first);
    EXPECT_EQ(nlohmann::json::parse(first)["appKey"], "key");
}

TEST_F(AdMediationStandIn, ANewEngineRunStartsUninitialisedAndDeliversNothingFromTheOldRun) {
    Listener listener;
    service().Subscribe(listener);
    service().Init("key");
    // Left unanswered on purpose, so that a request is still pending when the engine restarts.
    service().LoadInterstitial();
    Restart();
    EXPECT_FALSE(service().IsInitialized());
    EXPECT_EQ(service().ListenerCount(), 0u);
    StepUntil(5.0);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(StandInTest, TheSchedulerRunsWorkByDueTimeThenInTheOrderGiven) {
    auto& scheduler = backends::RealTimeScheduler::Instance();
    Strings order;
    scheduler.After(0.5, [&] { order.push_back("b"); });
    scheduler.After(0.0, [&] { order.push_back("a"); });
    // Due at the same time as "b" but given later, so it runs second. The work it adds with no
    // delay is not run in the same pass: at 0.5 s the order is a, b, c, and "e" follows on a later
    // frame, ahead of "d" at 1.0 s.
    scheduler.After(0.5, [&] {
        order.push_back("c");
        scheduler.After(0.0, [&] { order.push_back("e"); });
    });
    scheduler.After(1.0, [&] { order.push_back("d"); });
    Step();
    EXPECT_EQ(order, Strings{"a"});
    StepUntil(0.5);
    EXPECT_EQ(order, (Strings{"a", "b", "c"}));
    StepUntil(1.0);
    EXPECT_EQ(order, (Strings{"a", "b", "c", "e", "d"}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

class AndroidBridgeStandIn : public StandInTest {
protected:
    static AndroidBridge& bridge() { return AndroidBridge::Instance(); }
    static Kembra::JavaObject Activity() {
        return bridge().GetStaticObject(Kembra::IAndroidBridge::PlayerClass, "currentActivity");
    }
    static void Toast(const std::string& text, const char* length) {
        // The job captures text and length by reference, so it has to run before Toast() returns.
        // The tests count on this too, looking at the layer straight after the call.
        bridge().RunOnUiThread([&] {
            int len = bridge().GetStaticInt(AndroidBridge::ToastClass, length);
            auto toast = bridge().CallStatic(AndroidBridge::ToastClass, "makeText", {Activity(), text, len});
            bridge().Call(toast, "show", {});
        });
    }
};

TEST_F(AndroidBridgeStandIn, ToastsAreMadeOnTheUiThreadOnlyAndShownOneAfterAnother) {
    // Called straight from the test, outside RunOnUiThread(), which is what makes it throw
    // although the arguments are in order.
    EXPECT_THROW(bridge().CallStatic(AndroidBridge::ToastClass, "makeText", {Activity(), std::string("x"), 0}),
                 JavaException);
    Toast("first", "LENGTH_LONG");
    Toast("second", "LENGTH_SHORT");
    auto& layer = backends::ToastLayer::Instance();
    EXPECT_EQ(layer.Visible(), "first");
    // The toast on screen is not counted, only the one waiting behind it.
    EXPECT_EQ(layer.QueuedCount(), 1u);
    StepUntil(3.4);
    EXPECT_EQ(layer.Visible(), "first") << "a long toast stays 3.5 s";
    StepUntil(3.5);
    EXPECT_EQ(layer.Visible(), "second");
    // The long toast covers 0 to 3.5 s and the short one the next 2 s, so the screen is empty at
    // 5.5 s. The list of shown toasts keeps both.
    StepUntil(5.5);
    EXPECT_EQ(layer.Visible(), "");
    EXPECT_EQ(bridge().ShownToasts(), (Strings{"first", "second"}));
}

TEST_F(AndroidBridgeStandIn, CallsOnNullOrUnknownMembersThrowAsJavaDoes) {
    EXPECT_THROW(bridge().Call({}, "show", {}), JavaException);
    EXPECT_THROW(bridge().GetStaticInt(AndroidBridge::VersionClass, "CODENAME"), JavaException);
    EXPECT_THROW(bridge().CallStatic(AndroidBridge::HapticsClass, "createInstance", {}), JavaException);
    auto activity = Activity();
    bridge().Release(activity);
    EXPECT_THROW(bridge().Call(activity, "getPackageManager", {}), JavaException) << "a released handle is stale";
    // The failed calls left no objects behind, and the activity was let go by Release().
    EXPECT_EQ(bridge().LiveObjects(), 0u);
}

}  // namespace
