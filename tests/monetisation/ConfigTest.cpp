/*
 * Takes the remote configuration through its start-up and checks what it holds after each of its
 * two loads: the first from the defaults or from values kept by an earlier launch, the second once
 * the fetch has ended. Operator values go in through remote-config.json in the data folder;
 * results come from the getters, the key the ad service was given and the journals of the
 * backends. The configuration acts on the first Init of a run, so a further launch is played by
 * resetting the backends, calling Restart and then Init again, while the kept file stays on disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "app/EventManager.h"
#include "engine/Application.h"
#include "monetisation/Ads.h"
#include "monetisation/Config.h"
#include "tests/monetisation/MonetisationFixture.h"

using Kembra::Ads;
using Kembra::Config;

namespace {

/// Remote configuration with an ear on the event bus: it counts ConfigsLoaded and notes the capping
/// time the configuration held when each announcement went out.
class ConfigTest : public monetisation::MonetisationTest {
protected:
    ConfigTest() {
        // Subscribed before a test can call Init, so the announcement of the first load cannot be
        // missed.
        Kembra::EventManager::Instance()->Subscribe(Kembra::EventType::ConfigsLoaded,
                                                    Kembra::EventCallback::Of<&ConfigTest::OnLoaded>(this));
    }
    void OnLoaded(const std::any& data) {
        // The event carries no payload, so a listener has to read the new values from the
        // configuration itself.
        EXPECT_FALSE(data.has_value());
        ++announcements;
    }
    Config& config() { return *Config::Instance(); }
    /// Starts remote configuration and steps until both loads are done and announced.
    void InitAndSettle() {
        config().Init();
        // The tests that hold the fetch give the first load four frames and the released fetch
        // four more, so ten cover both.
        StepWithWorkers(10);
    }

    int announcements = 0;
};

// The name also ends up in the test's name through the generator lambda below, so it must be
// unique and made of letters, digits or underscores.
struct NetworkCase {
    const char* name;
    engine::Application::Reachability reachability;
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as raw bytes.
void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.name; }

class ConfigWithoutRemoteValues : public ConfigTest, public testing::WithParamInterface<NetworkCase> {};

TEST_P(ConfigWithoutRemoteValues, AnnouncesEachLoadAndStartsThePolicyWithTheDefaultsAndTheBuiltInKey) {
    engine::Application::SetInternetReachability(GetParam().reachability);
    InitAndSettle();

    // Fetched is reached without a network too: it says that the fetch has ended, not that it
    // brought values.
    EXPECT_EQ(config().state(), Config::State::Fetched);
    EXPECT_EQ(announcements, 2) << "after the defaults, and after the fetch (failed or not)";
    EXPECT_FLOAT_EQ(config().InterstitialCappingTime(), 45.f);
    EXPECT_FLOAT_EQ(config().FirstInterstitialCappingTime(), 30.f);
    EXPECT_FLOAT_EQ(config().InterstitialRewardedVideoCappingTime(), 45.f);
    EXPECT_EQ(config().GamesForInterstitial(), 10);
    EXPECT_TRUE(config().CheatEnabled());
    EXPECT_TRUE(config().BannerEnabled());
    EXPECT_EQ(config().IronSourceId(), Config::IronSrcID);
    // regex_match has to cover the whole string, so a key of eight or ten digits fails, and so
    // does one with a capital letter.
    EXPECT_TRUE(std::regex_match(std::string(Config::IronSrcID), std::regex("[0-9a-f]{9}")));

    ASSERT_EQ(Ads::Instance()->state(), Ads::State::Initialized);
    EXPECT_EQ(mediation().AppKey(), Config::IronSrcID);
    auto inits = Journal("ad-mediation", "Init");
    ASSERT_EQ(inits.size(), 1u) << "the policy acts on the first start only";
    EXPECT_EQ(inits[0]["appKey"], std::string(Config::IronSrcID));
}

INSTANTIATE_TEST_SUITE_P(Network, ConfigWithoutRemoteValues,
                         testing::Values(NetworkCase{"Reachable", engine::Application::Reachability::ViaLocalArea},
                                         NetworkCase{"NoNetwork", engine::Application::Reachability::NotReachable}),
                         [](const testing::TestParamInfo<NetworkCase>& info) { return info.param.name; });

TEST_F(ConfigTest, PublishesTheDefaultsKeyByKeyInOrder) {
    config().Init();
    auto published = Journal("remote-config", "SetDefaultsAsync");
    ASSERT_EQ(published.size(), 1u);
    // The outer json::array is needed: a plain braced list of pairs that begin with a string would
    // become a JSON object, whose keys are sorted, and the order under test would be lost.
    const nlohmann::json expected = nlohmann::json::array({
        {"ironsource_id", std::string(Config::IronSrcID)},
        {"interstitial_capping_time", 45.0},
        {"interstitial_reward_capping_time", 45.0},
        {"first_interstitial_capping_time", 30.0},
        {"games_for_interstitial", 10},
        {"cheat_enabled", true},
    });
    EXPECT_EQ(published[0]["defaults"], expected);
    // The comparison above treats 10 and 10.0 as equal, so the stored number types need their own
    // check. Index 4 is games_for_interstitial, index 1 is interstitial_capping_time.
    EXPECT_TRUE(published[0]["defaults"][4][1].is_number_integer()) << "a 32-bit integer, not a number";
    EXPECT_TRUE(published[0]["defaults"][1][1].is_number_float());
}

TEST_F(ConfigTest, TheFirstLoadReadsTheDefaultsAndTheSecondTheFetchedValues) {
    WriteDataFile("remote-config.json", R"({"interstitial_capping_time": 60, "interstitial_reward_capping_time": 15.5,
        "first_interstitial_capping_time": 20, "games_for_interstitial": 3, "ironsource_id": "0a1b2c3d4",
        "cheat_enabled": false, "banner_enabled": false})");
    analytics().RemoteConfig().HoldFetches();  // the fetch stays out until released
    config().Init();
    // Draining the workers does not complete a held fetch, so these frames end with the first load
    // alone.
    StepWithWorkers(4);
    EXPECT_EQ(config().state(), Config::State::Initialized);
    EXPECT_EQ(announcements, 1);
    EXPECT_FLOAT_EQ(config().InterstitialCappingTime(), 45.f);
    EXPECT_EQ(config().IronSourceId(), Config::IronSrcID);
    EXPECT_EQ(mediation().AppKey(), Config::IronSrcID) << "the policy starts at the first load, with the key it had";

    analytics().RemoteConfig().ReleaseFetches();
    StepWithWorkers(4);
    EXPECT_EQ(config().state(), Config::State::Fetched);
    EXPECT_EQ(announcements, 2);
    EXPECT_FLOAT_EQ(config().InterstitialCappingTime(), 60.f);
    EXPECT_FLOAT_EQ(config().InterstitialRewardedVideoCappingTime(), 15.5f);
    EXPECT_FLOAT_EQ(config().FirstInterstitialCappingTime(), 20.f);
    EXPECT_EQ(config().GamesForInterstitial(), 3);
    EXPECT_EQ(config().IronSourceId(), "0a1b2c3d4");
    EXPECT_FALSE(config().CheatEnabled());
    EXPECT_TRUE(config().BannerEnabled()) << "no remote key changes it";
    EXPECT_EQ(Journal("ad-mediation", "Init").size(), 1u) << "the key is used once, at the first load";
    // The fetched capping time becomes part of the placement name: 60 seconds gives "FS60".
    EXPECT_EQ(Ads::InterstitialPlacement(config().InterstitialCappingTime()), "FS60");
}

TEST_F(ConfigTest, WhatAnOperatorSetsTakesEffectFromTheNextLaunchAppKeyIncluded) {
    WriteDataFile("remote-config.json", R"({"ironsource_id": "abc123def", "interstitial_capping_time": 60})");
    InitAndSettle();
    EXPECT_EQ(config().IronSourceId(), "abc123def") << "fetched in the first run";
    EXPECT_EQ(mediation().AppKey(), Config::IronSrcID) << "the policy of the first run started before the fetch";
    // The fetch leaves its values in this file; the second launch below depends on it, hence the
    // hard stop if it is absent.
    ASSERT_TRUE(std::filesystem::exists(dataFolder / backends::RemoteConfig::KeptFileName));

    // The next launch on the same device; its own fetch stays out, so what it holds is what was kept.
    backends::StandIns::Reset();
    Restart();
    // Held before Init, so the values checked below can come from the kept file but not from a new
    // fetch.
    analytics().RemoteConfig().HoldFetches();
    config().Init();
    StepWithWorkers(4);
    EXPECT_EQ(config().state(), Config::State::Initialized);
    EXPECT_EQ(config().IronSourceId(), "abc123def");
    EXPECT_FLOAT_EQ(config().InterstitialCappingTime(), 60.f);
    EXPECT_FLOAT_EQ(config().FirstInterstitialCappingTime(), 30.f) << "a key the operators left alone";
    EXPECT_EQ(mediation().AppKey(), "abc123def");
    const auto inits = Journal("ad-mediation", "Init");
    // The journal outlives the restart, so it lists the starts of both runs, oldest first.
    ASSERT_EQ(inits.size(), 2u) << "one start of the ad service per run";
    EXPECT_EQ(inits[0]["appKey"], std::string(Config::IronSrcID));
    EXPECT_EQ(inits[1]["appKey"], "abc123def");
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

// Three launches in a row: the first starts with the built-in key and fetches abc123def, the
// second starts with abc123def but falls back to the built-in key after its empty fetch, and the
// third starts with the built-in key.
TEST_F(ConfigTest, ValuesTheOperatorsTookAwayAreGoneFromTheLaunchAfter) {
    WriteDataFile("remote-config.json", R"({"ironsource_id": "abc123def"})");
    InitAndSettle();
    std::filesystem::remove(dataFolder / "remote-config.json");
    backends::StandIns::Reset();
    Restart();
    InitAndSettle();
    EXPECT_EQ(mediation().AppKey(), "abc123def") << "the second launch starts with what the first kept";
    EXPECT_EQ(config().IronSourceId(), Config::IronSrcID) << "and its fetch activates nothing";

    backends::StandIns::Reset();
    Restart();
    InitAndSettle();
    EXPECT_EQ(mediation().AppKey(), Config::IronSrcID) << "the third starts with the built-in key again";
}

TEST_F(ConfigTest, ADamagedKeptFileIsIgnoredWithOneWarningAndTheDefaultsStand) {
    struct DamageCase {
        const char* what;
        const char* kept;
    };
    // Three of the four cases carry a well-formed key beside or inside the damage, yet the
    // built-in key is expected: a kept file is taken whole or not at all, unlike a fetched one,
    // where each value is judged alone.
    const DamageCase cases[] = {
        {"not JSON", R"({"ironsource_id": "abc1)"},
        {"not an object", R"(["ironsource_id", "abc123def"])"},
        {"a value of the wrong kind", R"({"ironsource_id": "abc123def", "interstitial_capping_time": "sixty"})"},
        {"a value that is no scalar", R"({"ironsource_id": "abc123def", "games_for_interstitial": [3]})"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDataFile(backends::RemoteConfig::KeptFileName, c.kept);
        backends::StandIns::Reset();
        Restart();
        // Cleared for every case, so the counts below are per launch and not a running total.
        log.Clear();
        analytics().RemoteConfig().HoldFetches();
        config().Init();
        StepWithWorkers(4);
        ASSERT_EQ(config().state(), Config::State::Initialized);
        EXPECT_EQ(config().IronSourceId(), Config::IronSrcID);
        EXPECT_FLOAT_EQ(config().InterstitialCappingTime(), 45.f);
        EXPECT_EQ(config().GamesForInterstitial(), 10);
        EXPECT_EQ(mediation().AppKey(), Config::IronSrcID);
        EXPECT_EQ(log.Count("[RemoteConfig] remote-config-activated.json cannot be read; it is ignored and the "
                            "defaults stand"),
                  1);
        EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1);
    }
}

// The second Init comes while the first is still under way and the third after both loads are
// done; neither may publish, fetch or announce again.
TEST_F(ConfigTest, ASecondInitChangesNothing) {
    config().Init();
    config().Init();
    StepWithWorkers(10);
    config().Init();
    StepWithWorkers(10);
    EXPECT_EQ(Journal("remote-config", "SetDefaultsAsync").size(), 1u);
    EXPECT_EQ(Journal("remote-config", "FetchAndActivateAsync").size(), 1u);
    EXPECT_EQ(announcements, 2);
}

// The remote number is kept as text so that it reaches the file digit for digit, including values
// too wide for 32 bits.
struct WideCase {
    const char* remote;
    std::int32_t kept;
};

TEST_F(ConfigTest, ARemoteGamesForInterstitialBeyond32BitsKeepsItsLow32Bits) {
    // The upper half is dropped and the rest read as signed: 2^31 + 5 becomes 5 - 2^31, and 2^63 -
    // 1 has its low 32 bits set, which is -1. The 7 shows that a fitting value passes unchanged.
    const WideCase cases[] = {
        {"4294967301", 5},            // 2^32 + 5
        {"2147483653", -2147483643},  // 2^31 + 5: the low bits read as a negative number
        {"-4294967291", 5},           // -2^32 + 5
        {"9223372036854775807", -1},  // the largest 64-bit value
        {"7", 7},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.remote);
        WriteDataFile("remote-config.json", std::string(R"({"games_for_interstitial": )") + c.remote + "}");
        // Init works once per run, so each value needs a launch of its own.
        backends::StandIns::Reset();
        Restart();
        InitAndSettle();
        EXPECT_EQ(config().GamesForInterstitial(), c.kept);
    }
}

// A fetched file is checked key by key: text for a time, 2.5 for an integer and 0 for a flag are
// refused with one log line each, while 12 is accepted for a floating-point default.
TEST_F(ConfigTest, RemoteValuesOfTheWrongKindAndBrokenFilesLeaveTheDefaults) {
    WriteDataFile("remote-config.json",
                  R"({"interstitial_capping_time": "sixty", "games_for_interstitial": 2.5, "cheat_enabled": 0,
                      "first_interstitial_capping_time": 12})");
    InitAndSettle();
    EXPECT_FLOAT_EQ(config().InterstitialCappingTime(), 45.f);
    EXPECT_EQ(config().GamesForInterstitial(), 10);
    EXPECT_TRUE(config().CheatEnabled());
    EXPECT_FLOAT_EQ(config().FirstInterstitialCappingTime(), 12.f) << "a value that fits still counts";
    EXPECT_EQ(log.Count("does not fit the kind of its default"), 3);

    WriteDataFile("remote-config.json", "{ not json");
    // A device that has kept nothing yet: the broken file is all there is.
    std::filesystem::remove(dataFolder / backends::RemoteConfig::KeptFileName);
    backends::StandIns::Reset();
    Restart();
    InitAndSettle();
    // A file that cannot be parsed still ends the fetch, so start-up does not hang on it.
    EXPECT_EQ(config().state(), Config::State::Fetched);
    EXPECT_FLOAT_EQ(config().FirstInterstitialCappingTime(), 30.f);
    EXPECT_TRUE(log.Contains("[RemoteConfig] remote-config.json is not a JSON object"));
}

}  // namespace
