/*
 * Runs `pixelhaul levels check` as a separate process and pins its exit code and the exact text of
 * both output streams. Problem lines, warnings and the all-clear summary are expected on `out`,
 * and the closing count on `err` once there is a problem. The level files are put together from
 * small JSON fragments, written to a temporary folder and passed by path. The last tests turn to
 * the shipped levels, whose expected number is taken from LevelFolder and not written down here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/levels/LevelFolder.h"
#include "tests/support/GameFolders.h"
#include "tests/support/Process.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Eq;
using testing::Matcher;
using testing::StartsWith;
using testsupport::Process;

namespace {

// Splits at each newline and keeps empty lines in the middle: "a\n\nb\n" gives "a", "" and "b".
// The final newline adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Text after the last newline is kept as a line too, so output that was cut short still shows
    // up in a comparison.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Counts newlines, so a last line without one is not counted. Expecting 1 therefore also requires
// the message to end its line.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// This and Finish are bare members without braces or a comma around them, so a test can join them
// or leave one out to make a file with that member missing.
const std::string Hero = R"("hero": {"position": [0, 0, 2]})";
const std::string Finish = R"("finish": {"position": [0, 1, 38]})";
// Positions are centres: at z 20 with length 40 the ground spans z 0 to 40, which puts the hero at
// 2 and the finish at 38 on it. Its top lies at y 0.
const std::string Ground = R"({"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]})";

// Ground is always elements[0], so whatever is passed in `elements` starts at elements[1]. The
// expected problem lines count on these indices.
std::string Level(const std::string& top, const std::string& elements = "") {
    return R"({"format": 1, )" + top + R"(, "elements": [)" + Ground + (elements.empty() ? "" : ", " + elements) + "]}";
}

class LevelsCommand : public testing::Test {
protected:
    LevelsCommand() {
        // mkdtemp writes the chosen name over the X's, so it needs a modifiable string and cannot
        // take a temporary's constant text.
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-levels-cli-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~LevelsCommand() override { std::filesystem::remove_all(folder); }
    // Returns the path as the command line will carry it, since the checker repeats that path at
    // the start of its lines. Writing the same name again replaces the earlier file.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path folder;
};

// One broken file and what the checker must say about it. The length of `problems` also gives the
// number expected in the closing count.
struct BrokenCase {
    const char* what;
    std::string text;
    /// Each problem line after its "file: ".
    std::vector<Matcher<std::string>> problems;
};

TEST_F(LevelsCommand, BrokenFilesGiveTheirProblemLinesAndExitTwo) {
    const std::vector<BrokenCase> cases = {
        {"not JSON", R"({"format": 1, "hero": )", {StartsWith("(file): not JSON: parse error at line 1, column ")}},
        {"no finish", R"({"format": 1, )" + Hero + R"(, "elements": [)" + Ground + "]}", {Eq("finish: missing")}},
        {"no hero start", R"({"format": 1, )" + Finish + R"(, "elements": [)" + Ground + "]}", {Eq("hero: missing")}},
        {"unknown element kind",
         Level(Hero + ", " + Finish, R"({"kind": "lava", "position": [0, 0, 9]})"),
         {Eq(R"(elements[1].kind: unknown element kind "lava")")}},
        {"negative price",
         Level(Hero + ", " + Finish,
               R"({"kind": "weaponPad", "position": [0, 0, 9], "weaponType": "Tank", "price": -2})"),
         {Eq("elements[1].price: must be 0 or more, got -2")}},
        {"two problems, in file order",
         R"({"format": 1, "elements": [)" + Ground + R"(, {"kind": "enemy", "position": [0, 0, 30], "health": 0}]})",
         {Eq("hero: missing"), Eq("finish: missing"), Eq("elements[1].health: must be 1 or more, got 0")}},
    };
    // Each case overwrites the same Level7.json, so the trace is what tells a failing case from
    // the others.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("Level7.json", c.text);
        const Process::Result run = Process::Pixelhaul({"levels", "check", path});
        EXPECT_EQ(run.exitCode, 2);
        std::vector<std::string> problems;
        for (const std::string& line : Lines(run.out)) {
            EXPECT_THAT(line, StartsWith(path + ": "));
            // Cuts off the path and the ": " after it, hence the 2. The min keeps substr from
            // throwing on a line shorter than that prefix; such a line becomes empty and fails the
            // match below.
            problems.push_back(line.substr(std::min(line.size(), path.size() + 2)));
        }
        // The match is ordered, so problems reported in another order than the table's fail as
        // well.
        EXPECT_THAT(problems, ElementsAreArray(c.problems)) << run.out;
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
        // The prefix stops before any plural s, so it fits both "1 problem" and "2 problems".
        EXPECT_THAT(run.err, StartsWith("pixelhaul: " + std::to_string(c.problems.size()) + " problem"));
    }
}

TEST_F(LevelsCommand, ChecksEveryFileGivenAndNamesOnlyTheBrokenOnes) {
    const std::string good = Write("good.json", Level(Hero + ", " + Finish));
    const std::string noFinish = Write("no-finish.json", Level(Hero));
    const std::string absent = (folder / "absent.json").string();
    const Process::Result run = Process::Pixelhaul({"levels", "check", good, noFinish, absent});
    EXPECT_EQ(run.exitCode, 2);
    // The good file gets no line of its own, yet the closing count includes it, and the absent
    // file as well: three checked, two with a problem.
    EXPECT_THAT(Lines(run.out), ElementsAre(noFinish + ": finish: missing", absent + ": (file): no such file"));
    EXPECT_EQ(run.err, "pixelhaul: 2 problems, 3 level files checked\n");
}

// A device, or a file nested or sized past the limits, is one line each: /dev/zero used to be read
// whole until the checker ended in an uncaught std::bad_alloc, and 40,000 nested lists took 3 GB.
TEST_F(LevelsCommand, DevicesAndFilesPastTheLimitsAreOneLineEach) {
    const std::string deep =
        Write("deep.json", "{\"elements\": " + std::string(40000, '[') + std::string(40000, ']') + "}");
    // The level itself is sound and trailing spaces are legal JSON, so size is the only thing
    // wrong: 300 * 1024 is 307200 bytes before the level's own text, over the limit of 262144.
    const std::string big = Write("big.json", Level(Hero + ", " + Finish) + std::string(300 * 1024, ' '));
    const Process::Result run = Process::Pixelhaul({"levels", "check", "/dev/zero", deep, big});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(Lines(run.out),
                ElementsAre("/dev/zero: (file): is not a regular file",
                            deep + ": (file): nests lists and objects more than 16 deep, the most a level file may",
                            big + ": (file): is larger than 262144 bytes, the most a level file may be"));
    EXPECT_EQ(run.err, "pixelhaul: 3 problems, 3 level files checked\n");
}

TEST_F(LevelsCommand, SoundFilesGiveOneSummaryLineAndExitZero) {
    const std::string one = Write("one.json", Level(Hero + ", " + Finish));
    const Process::Result single = Process::Pixelhaul({"levels", "check", one});
    EXPECT_EQ(single.exitCode, 0) << single.out;
    EXPECT_EQ(single.out, "1 level file, no problems\n");
    EXPECT_TRUE(single.err.empty()) << single.err;
}

TEST_F(LevelsCommand, WarningsArePrintedAndDoNotFailTheCheck) {
    // A pixel against the wall: playable, but the guide advises a unit of room.
    const std::string wall = R"({"kind": "wall", "position": [-4.75, 0.5, 20], "size": [0.5, 1, 40]})";
    // The wall is centred at x -4.75 and 0.5 wide, so its inner face is at -4.5 and the pixel at
    // -4.25 lies 0.25 from it. After the ground and the wall, the pixel is elements[2].
    const std::string pixel = R"({"kind": "pixel", "id": "tucked", "position": [-4.25, 0.25, 10]})";
    const std::string warned = Write("warned.json", Level(Hero + ", " + Finish, wall + ", " + pixel));
    const std::string noFinish = Write("no-finish.json", Level(Hero));
    const std::string line = warned +
                             R"(: elements[2] (id "tucked").position: warning: lies 0.25 units from elements[1]; keep )"
                             "items a unit from walls (the hero keeps 0.5 from them)";

    const Process::Result alone = Process::Pixelhaul({"levels", "check", warned});
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_THAT(Lines(alone.out), ElementsAre(line, "1 level file, no problems, 1 warning"));

    const Process::Result both = Process::Pixelhaul({"levels", "check", warned, noFinish});
    EXPECT_EQ(both.exitCode, 2);
    // The problem line comes before the warning although the warned file was given first, and with
    // a problem present the summary line is absent from `out`.
    EXPECT_THAT(Lines(both.out), ElementsAre(noFinish + ": finish: missing", line));
    EXPECT_EQ(both.err, "pixelhaul: 1 problem, 1 warning, 2 level files checked\n");
}

TEST(LevelsCommandShipped, TheShippedLevelsPassWithAndWithoutNamingThem) {
    const LevelFolder shipped(testsupport::GameFolders::Resources() / "Levels");
    // The wording is the plural one, so it holds as long as the shipped folder has more than one
    // file.
    const std::string summary = std::to_string(shipped.files().size()) + " level files, no problems\n";

    const Process::Result all = Process::Pixelhaul({"levels", "check"});
    EXPECT_EQ(all.exitCode, 0) << all.out;
    EXPECT_EQ(all.out, summary);

    std::vector<std::string> args = {"levels", "check"};
    // Naming each shipped file must give the same summary as naming none, which ties the command's
    // default set to the files LevelFolder finds.
    for (const std::filesystem::path& path : shipped.files()) args.push_back(path.string());
    const Process::Result named = Process::Pixelhaul(args);
    EXPECT_EQ(named.exitCode, 0) << named.out;
    EXPECT_EQ(named.out, summary);
}

// Exit code 2 is also what broken levels give; a usage error differs in leaving `out` empty and
// putting its single line on `err`.
TEST(LevelsCommandShipped, LevelsWithoutCheckIsBadUsage) {
    const Process::Result run = Process::Pixelhaul({"levels"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_THAT(run.err, StartsWith("pixelhaul: "));
}

}  // namespace
