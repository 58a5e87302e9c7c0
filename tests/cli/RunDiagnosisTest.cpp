// What a level designer learns from a run besides its result line: the line before it that says why
// the bot did not finish (stuck, killed, or where it was going), the trace of the run one JSON line a
// second, and pictures every N frames of one run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/PngImage.h"
#include "tests/support/Process.h"

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;
using testsupport::Process;

namespace {

// Resolves a level by file name under the fixtures directory that the build supplies as a macro,
// so the tests do not depend on the working directory.
std::string Fixture(const std::string& name) {
    return (std::filesystem::path(PIXELHAUL_FIXTURES_DIR) / "levels" / name).string();
}

// getline drops each newline and yields nothing after a final one, so "a\nb\n" gives two entries
// and back() is the last line printed, not an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test its own scratch folder. The process id in its name keeps test processes running
// at the same time apart, and clearing it first removes what an earlier process with the same id
// may have left.
class RunDiagnosis : public testing::Test {
protected:
    RunDiagnosis()
        : folder(std::filesystem::temp_directory_path() / ("pixelhaul-diagnosis-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~RunDiagnosis() override { std::filesystem::remove_all(folder); }

    /// The bot plays `level` headless; `more` options follow.
    Process::Result Play(const std::string& level, std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"--level-file", level,        "--headless",
                                         "--autoplay",   "--data-dir", (folder / "data").string()};
        // The test's own options go after the common ones; each of them is a separate argument, so
        // a flag and its value take two entries.
        args.insert(args.end(), more.begin(), more.end());
        return Process::Pixelhaul(args);
    }

    std::filesystem::path folder;
};

TEST_F(RunDiagnosis, AStuckBotSaysWhereAndForHowLongBeforeTheResultLine) {
    // Twenty seconds of play are the 1200 frames of the result line below, at 60 frames a second.
    const Process::Result run = Play(Fixture("WalledOff.json"), {"--max-seconds", "20"});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.out);
    // Stops the test here if there are fewer than two lines: size() is unsigned, so size() - 2
    // would wrap round and index far outside the vector.
    ASSERT_GE(lines.size(), 2u);
    // The whole line has to match. The pattern accepts 10 to 19 seconds and a second coordinate
    // from 5.0 to 5.9, which leaves room for small changes in how the bot moves.
    EXPECT_THAT(lines[lines.size() - 2],
                MatchesRegex(R"(bot: stuck at \(0, 5\.[0-9]\) for 1[0-9] s with nothing left that it can reach .*)"));
    EXPECT_THAT(lines.back(), StartsWith("result: stopped level=1 frames=1200 "));
}

TEST_F(RunDiagnosis, AKilledBotNamesTheEnemyAndWhatItWasGoingFor) {
    const Process::Result run = Play(Fixture("Ambush.json"), {"--max-seconds", "60"});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 2u);
    // The two adjacent raw strings join into one pattern. Both positions of the fight are left
    // open, while the enemy's name and the finish are fixed.
    EXPECT_THAT(lines[lines.size() - 2], MatchesRegex(R"(bot: killed by enemy "brute" from \(.*\) at \(.*\), )"
                                                      R"(going for the finish at \(0, 38\))"));
    EXPECT_THAT(lines.back(), StartsWith("result: failed level=1 "));
}

TEST_F(RunDiagnosis, ACompletedRunSaysNothingMoreAndTheTraceHasALineASecond) {
    const std::string trace = (folder / "trace.jsonl").string();
    const Process::Result run = Play(Fixture("ThinSerpentine.json"), {"--max-seconds", "120", "--trace", trace});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Exactly one line means that the result stands alone, with no "bot:" line before it.
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;

    const std::vector<std::string> lines = Lines(engine::AtomicFile::Read(trace).value_or(""));
    ASSERT_GE(lines.size(), 5u);
    // Starts below zero so that a first line at t = 0 passes the order check.
    double last = -1.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const nlohmann::json line = nlohmann::json::parse(lines[i]);
        // Checked with ASSERT before any member is read, because operator[] on a const JSON object
        // requires the key to exist.
        ASSERT_TRUE(line.contains("hero") && line["hero"].size() == 3);
        ASSERT_TRUE(line.contains("goal") && line.contains("events"));
        const double t = line["t"].get<double>();
        EXPECT_GE(t, last);
        // The first and last lines are exempt from the whole-second rule: a run may end between
        // two seconds, say at 23.4. The order check still covers them, and it allows equal times.
        if (i > 0 && i + 1 < lines.size()) {
            EXPECT_EQ(t, static_cast<double>(static_cast<int>(t))) << "whole seconds";
        }
        last = t;
    }
    const nlohmann::json end = nlohmann::json::parse(lines.back());
    EXPECT_EQ(end["events"].back(), "level completed");
    // The third number of the position is the distance along the level. With the finish at 51, the
    // hero may stand up to 3 units short of it.
    EXPECT_GT(end["hero"][2].get<double>(), 48.0) << "the hero stands at the finish";
    // The raw string needs the x delimiter because the text itself contains a bracket followed by
    // a quote, which would end a plain one.
    EXPECT_THAT(engine::AtomicFile::Read(trace).value_or(""), HasSubstr(R"x("goal the finish at (0, 51)")x"));
}

TEST_F(RunDiagnosis, ScreenshotEveryWritesAPictureEveryNFramesOfOneRun) {
    const std::filesystem::path shots = folder / "shots";
    const Process::Result run =
        Process::Pixelhaul({"--level", "3", "--autoplay", "--screenshot", shots.string(), "--screenshot-every", "40",
                            "--frames", "120", "--window-size", "160x90", "--data-dir", (folder / "data").string()},
                           "", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("screenshots: " + shots.string() + " every 40 frames, 160x90\n"));
    std::vector<std::string> names;
    // Directory order is unspecified, so the names are sorted before the comparison; the zero
    // padding makes that the order of the frames.
    for (const auto& entry : std::filesystem::directory_iterator(shots)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    // 120 frames at one picture every 40 give three files: the last frame is included and there is
    // none for frame 0.
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000040.png", "frame-000080.png", "frame-000120.png"}));
    const auto first = engine::PngImage::Load(shots / "frame-000040.png");
    const auto last = engine::PngImage::Load(shots / "frame-000120.png");
    // Both pictures must have loaded before they are dereferenced below.
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->width, 160);
    EXPECT_NE(first->pixels, last->pixels) << "the pictures are of one run going on";
}

}  // namespace
