// The campaign in one process: the bot plays every shipped level through the real level flow, tapping
// the result panel's play button, round after round. A soak of three rounds must show no growth from
// the second round to the third: peak memory, the engine's live objects and the pools stay where they
// were once everything has been loaded once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameFolders.h"
#include "tests/support/Process.h"

using testing::StartsWith;
using testsupport::Process;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The figures of a "round: N ..." line.
struct Round {
    int levels = 0;
    int failed = 0;
    double peakMegabytes = 0.0;
    long objects = 0;
    long bullets = 0;
    long hitEffects = 0;
};

std::vector<Round> Rounds(const std::vector<std::string>& lines) {
    const std::regex shape(
        "round: [0-9]+ levels=([0-9]+) failed=([0-9]+) frames=[0-9]+ peak-memory=([0-9.]+)MB objects=([0-9]+) "
        "pools=bullets:([0-9]+),hit-effects:([0-9]+)");
    std::vector<Round> rounds;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, shape)) continue;
        rounds.push_back(
            {std::stoi(m[1]), std::stoi(m[2]), std::stod(m[3]), std::stol(m[4]), std::stol(m[5]), std::stol(m[6])});
    }
    return rounds;
}

class CampaignRun : public testing::Test {
protected:
    CampaignRun()
        : folder(std::filesystem::temp_directory_path() / ("pixelhaul-campaign-run-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~CampaignRun() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

int ShippedCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::GameFolders::Resources() / "Levels"))
        if (std::regex_match(entry.path().filename().string(), std::regex("Level[1-9][0-9]*\\.json"))) ++count;
    return count;
}

TEST_F(CampaignRun, ThreeRoundsPlayEveryLevelThroughTheLevelFlowAndNothingGrows) {
    // The address sanitizer holds freed memory back for a while, which would read as growth.
    const Process::Result run =
        Process::Pixelhaul({"--headless", "--autoplay", "--campaign", "--rounds", "3", "--data-dir", folder.string()},
                           "", {{"ASAN_OPTIONS", "quarantine_size_mb=0"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    const int perRound = ShippedCount();

    // One result line per level played; the level numbers climb by one after each win, as the panel's
    // play button reloads the scene with the profile's level, and every round plays the same levels
    // from the first one again.
    int completed = 0;
    int expected = 1;
    for (const std::string& line : lines) {
        if (!line.starts_with("result: ")) continue;
        const std::string wanted = "level=" + std::to_string(expected) + " frames=";
        EXPECT_NE(line.find(wanted), std::string::npos) << line;
        if (line.starts_with("result: completed ")) {
            ++completed;
            expected = completed % perRound + 1;
        }
    }
    EXPECT_EQ(completed, 3 * perRound);

    const std::vector<Round> rounds = Rounds(lines);
    ASSERT_EQ(rounds.size(), 3u) << run.out;
    for (const Round& round : rounds) EXPECT_EQ(round.levels, perRound);
    const Round& second = rounds[1];
    const Round& third = rounds[2];
    // Leaking one level's objects each time would add hundreds of objects and megabytes a round; the
    // bot's play differs a little from round to round, which these margins leave room for.
    EXPECT_LE(third.peakMegabytes, second.peakMegabytes * 1.03 + 2.0) << run.out;
    EXPECT_LE(third.objects, second.objects + second.objects / 20) << run.out;
    EXPECT_LE(third.bullets, second.bullets + 4) << run.out;
    EXPECT_LE(third.hitEffects, second.hitEffects + 4) << run.out;

    EXPECT_THAT(lines.back(), StartsWith("campaign: rounds=3 levels="));
    EXPECT_NE(lines.back().find(" completed=" + std::to_string(3 * perRound) + " "), std::string::npos) << lines.back();
}

// Past the last hand-built level the campaign goes on with generated level 13, made and proven on the
// worker while level 12 is played, and kept in the data folder's level cache.
TEST_F(CampaignRun, FromTheLastHandBuiltLevelGoesOnIntoGeneratedLevels) {
    const int last = ShippedCount();
    const Process::Result run = Process::Pixelhaul(
        {"--headless", "--autoplay", "--campaign", "--level", std::to_string(last), "--data-dir", folder.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> results;
    for (const std::string& line : Lines(run.out))
        if (line.starts_with("result: ")) results.push_back(line);
    ASSERT_EQ(results.size(), static_cast<std::size_t>(last)) << run.out;
    EXPECT_THAT(results[0], StartsWith("result: completed level=" + std::to_string(last) + " frames="));
    EXPECT_THAT(results[1], StartsWith("result: completed level=" + std::to_string(last + 1) + " frames="));
    EXPECT_TRUE(std::filesystem::exists(folder / "levels" / ("Level" + std::to_string(last + 1) + ".json")));
    EXPECT_THAT(Lines(run.out).back(), StartsWith("campaign: rounds=1 levels=" + std::to_string(last) +
                                                  " completed=" + std::to_string(last) + " "));
}

TEST_F(CampaignRun, NeedsTheBotAndTakesRoundsOnlyWithIt) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--campaign"}, "pixelhaul: --campaign requires --autoplay (see pixelhaul --help)\n"},
        {{"--headless", "--autoplay", "--rounds", "2"},
         "pixelhaul: --rounds requires --campaign (see pixelhaul --help)\n"},
        {{"--autoplay", "--campaign", "--rounds", "0"},
         "pixelhaul: --rounds: must be a whole number from 1 to 1000, got 0 (see pixelhaul --help)\n"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Process::Result run = Process::Pixelhaul(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, message);
    }
}

}  // namespace
