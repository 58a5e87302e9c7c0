// A level designer plays a file where it stands: `pixelhaul --level-file FILE` checks it as
// `levels check` does (its problem lines and exit 2 when broken) and plays it as level 1, or as the
// --level N given, headless or in a screenshot as for --level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/PngImage.h"
#include "tests/support/Process.h"

using testing::StartsWith;
using testsupport::Process;

namespace {

/// A straight walk to the finish: the bot completes it.
const std::string Walk = R"({
  "format": 1, "name": "Straight run",
  "hero": {"position": [0, 0, 2]},
  "finish": {"position": [0, 1, 18]},
  "elements": [{"kind": "ground", "position": [0, -0.5, 10], "size": [6, 1, 20]}]
})";

/// A corridor held by a boss that no hand gun beats and that reaches the hero from afar: the bot fails.
const std::string Trap = R"({
  "format": 1, "name": "Trap",
  "hero": {"position": [0, 0, 2]},
  "finish": {"position": [0, 1, 38]},
  "elements": [
    {"kind": "ground", "position": [0, -0.5, 20], "size": [4, 1, 40]},
    {"kind": "wall", "position": [-2.25, 0.5, 20], "size": [0.5, 1, 40]},
    {"kind": "wall", "position": [2.25, 0.5, 20], "size": [0.5, 1, 40]},
    {"kind": "boss", "position": [0, 0, 8], "scale": 2, "health": 1000, "distanceToActive": 30,
     "enemyAttackDistance": 3}
  ]
})";

/// No finish, and an enemy of no health.
const std::string Broken = R"({"format": 1, "hero": {"position": [0, 0, 2]}, "elements": [
  {"kind": "ground", "position": [0, -0.5, 10], "size": [6, 1, 20]},
  {"kind": "enemy", "position": [0, 0, 8], "health": 0}]})";

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    const std::size_t pos = trimmed.rfind('\n');
    return pos == std::string::npos ? trimmed : trimmed.substr(pos + 1);
}

class LevelFileRun : public testing::Test {
protected:
    LevelFileRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-level-file-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~LevelFileRun() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    Process::Result Play(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", (folder / "data").string()});
        return Process::Pixelhaul(args, "", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    }

    std::filesystem::path folder;
};

TEST_F(LevelFileRun, TheBotPlaysTheFileAsTheLevelAskedFor) {
    struct Case {
        std::vector<std::string> args;
        std::string result;
        int exitCode;
    };
    const std::string walk = Write("walk.json", Walk), trap = Write("trap.json", Trap);
    const std::vector<Case> cases = {
        {{"--level-file", walk}, "result: completed level=1 frames=", 0},
        {{"--level-file", walk, "--level", "7"}, "result: completed level=7 frames=", 0},
        {{"--level-file", trap}, "result: failed level=1 frames=", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args{"--headless", "--autoplay"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Process::Result run = Play(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_THAT(LastLine(run.out), StartsWith(c.result));
    }
}

// A shipped level takes the bot hundreds of frames; the walk takes it few.
TEST_F(LevelFileRun, TheFilePlaysInPlaceOfTheShippedLevelOfItsNumber) {
    const Process::Result shipped = Play({"--headless", "--autoplay", "--level", "2"});
    const Process::Result walk =
        Play({"--headless", "--autoplay", "--level", "2", "--level-file", Write("w.json", Walk)});
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
    ASSERT_EQ(walk.exitCode, 0) << walk.err;
    const auto frames = [](const std::string& out) { return std::stoi(out.substr(out.rfind("frames=") + 7)); };
    EXPECT_LT(frames(walk.out) * 2, frames(shipped.out)) << walk.out << shipped.out;
}

TEST_F(LevelFileRun, ABrokenFileIsRefusedWithTheProblemLinesOfLevelsCheckAndExitTwo) {
    const std::string broken = Write("broken.json", Broken);
    const Process::Result check = Process::Pixelhaul({"levels", "check", broken});
    ASSERT_EQ(check.exitCode, 2);
    ASSERT_FALSE(check.out.empty());

    const Process::Result run = Play({"--headless", "--autoplay", "--level-file", broken});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "") << "nothing is played";
    EXPECT_EQ(run.err,
              check.out + "pixelhaul: " + broken + " is not played while it has problems (see the lines above)\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "refused before the run starts";

    const Process::Result missing = Play({"--headless", "--level-file", (folder / "nothing.json").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.err, StartsWith((folder / "nothing.json").string() + ": (file): "));
}

// A screenshot of a level file: its outcome on the result line; the bot failing it is the one failed run.
TEST_F(LevelFileRun, AScreenshotOfALevelTheBotFailsExitsOne) {
    const std::string shot = (folder / "trap.png").string();
    const Process::Result run = Play({"--screenshot", shot, "--autoplay", "--level-file", Write("trap.json", Trap),
                                      "--frames", "150", "--window-size", "64x64"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_THAT(LastLine(run.out), StartsWith("result: failed level=1 frames=150 pixels=0 kills=0"));
    EXPECT_TRUE(engine::PngImage::Load(shot)) << "the picture is written all the same";
}

}  // namespace
