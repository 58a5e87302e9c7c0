// A headless run of the shipped game, read back from the stand-ins' records: the services the boot
// sequence starts, the ad service initialised with the built-in key, the ad policy's first
// interstitial load three seconds after the policy started, and an operator's app key taking effect
// from the next launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "monetisation/Adjust.h"
#include "monetisation/Config.h"
#include "tests/support/Process.h"

using testsupport::Process;

namespace {

// Gives each test an empty data folder, which the launched game gets through --data-dir. The
// records under services/ outlive a launch, so a second launch in the same test adds to what the
// first one wrote.
class HeadlessServices : public testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // records.
    HeadlessServices()
        : folder(std::filesystem::temp_directory_path() / ("pixelhaul-services-" + std::to_string(::getpid()))) {
        // Records left by a run that was killed before its destructor would upset the exact counts
        // the tests make.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~HeadlessServices() override { std::filesystem::remove_all(folder); }

    // A failed ASSERT here returns only from this helper; the calling test carries on and reads
    // whatever records exist.
    void RunTenSeconds() {
        auto run = Process::Pixelhaul({"--headless", "--max-seconds", "10", "--data-dir", folder.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    /// The records of `service` whose call is `call`, oldest first.
    std::vector<nlohmann::json> Calls(const std::string& service, const std::string& call) const {
        std::vector<nlohmann::json> found;
        // If the service wrote no file, the stream yields no lines and the result is empty, so a
        // caller's size check reports the absence.
        std::ifstream in(folder / "services" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            auto record = nlohmann::json::parse(line);
            EXPECT_TRUE(record["t"].is_number()) << line;
            if (record["call"] == call) found.push_back(record);
        }
        return found;
    }

    std::filesystem::path folder;
};

TEST_F(HeadlessServices, TheBootStartsTheServicesAndThePolicyLoadsItsFirstInterstitialThreeSecondsAfterItsStart) {
    RunTenSeconds();
    EXPECT_EQ(Calls("analytics", "CheckAndFixDependenciesAsync").size(), 1u);
    EXPECT_EQ(Calls("analytics", "SetAnalyticsCollectionEnabled(true)").size(), 1u);
    EXPECT_EQ(Calls("social", "Init").size(), 1u);
    EXPECT_EQ(Calls("second-analytics", "Initialize").size(), 1u);
    EXPECT_EQ(Calls("remote-config", "SetDefaultsAsync").size(), 1u);
    EXPECT_EQ(Calls("remote-config", "FetchAndActivateAsync").size(), 1u);
    auto started = Calls("attribution", "Start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["appToken"], std::string(Kembra::Adjust::AppToken));

    auto init = Calls("ad-mediation", "Init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["appKey"], std::string(Kembra::Config::IronSrcID));
    auto loads = Calls("ad-mediation", "LoadInterstitial");
    ASSERT_EQ(loads.size(), 1u) << "the stand-in fills it: no retries";
    // Both times come from the same run. The load may come up to one sixtieth of a second late, so
    // about 3.0167 is the upper bound, and 1e-6 absorbs rounding.
    const double delay = loads[0]["t"].get<double>() - init[0]["t"].get<double>();
    EXPECT_GE(delay, 3.0 - 1e-6);
    EXPECT_LE(delay, 3.0 + 1.0 / 60 + 1e-6);
    auto userIds = Calls("ad-mediation", "SetUserId");
    ASSERT_EQ(userIds.size(), 1u);
    EXPECT_EQ(userIds[0]["t"], init[0]["t"]) << "the advertiser id is set as the policy starts";
}

TEST_F(HeadlessServices, TheOperatorsAppKeyIsFetchedInOneLaunchAndStartsTheAdServiceInTheNext) {
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(folder / "remote-config.json") << R"({"ironsource_id": "abc123def"})";
    RunTenSeconds();
    auto first = Calls("ad-mediation", "Init");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["appKey"], std::string(Kembra::Config::IronSrcID)) << "the ad policy starts before the fetch";

    RunTenSeconds();
    // The file is read again from its start: both[0] is the first launch's record and both[1] the
    // second's.
    auto both = Calls("ad-mediation", "Init");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]["appKey"], "abc123def");
}

TEST_F(HeadlessServices, TheAdServiceSettingsFileInTheDataFolderDrivesItsFillRateAndLatency) {
    // No load is ever filled and each takes a second to fail, so the attempts lie a second apart.
    // With the first about three seconds in, the third fails at about six, and the rest of the ten
    // seconds would show a fourth.
    std::ofstream(folder / "ad-mediation.json") << R"({"interstitial": {"fillRate": 0, "loadLatency": 1}})";
    RunTenSeconds();
    auto loads = Calls("ad-mediation", "LoadInterstitial");
    ASSERT_EQ(loads.size(), 3u) << "three failed loads, then the request is given up";
    EXPECT_NEAR(loads[1]["t"].get<double>() - loads[0]["t"].get<double>(), 1.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(loads[2]["t"].get<double>() - loads[1]["t"].get<double>(), 1.0, 1.0 / 60 + 1e-6);
}

}  // namespace
