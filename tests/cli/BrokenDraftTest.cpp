// A broken draft in the levels folder blocks only itself: `levels check` fails on it, every other level
// plays with one warning naming the broken file, and a run stops with a clear line when it reaches the
// level that plays it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameFolders.h"
#include "tests/support/Process.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using testsupport::Process;

namespace {

/// The game's resources copied, with Level13 and Level14 (copies of the first two) and a broken Level15.
class BrokenDraft : public testing::Test {
protected:
    BrokenDraft()
        : root(std::filesystem::temp_directory_path() / ("pixelhaul-broken-draft-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left; the copies below would
        // fail on files that already exist.
        std::filesystem::remove_all(root);
        // The recursive copy makes its own target folder but not that folder's parent, so the root
        // must be there first.
        std::filesystem::create_directories(root);
        std::filesystem::copy(testsupport::GameFolders::Resources(), resources(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path levels = resources() / "Levels";
        // Levels 1 to 12 must exist for 13, 14 and 15 to continue the numbering without a gap.
        // Each missing number is recorded as a failure of its own and the loop goes on.
        for (int n = 1; n <= 12; ++n)
            if (!std::filesystem::exists(levels / ("Level" + std::to_string(n) + ".json"))) ADD_FAILURE() << n;
        // `copy_file` without options throws when the target exists, so resources that already
        // hold a Level13 fail the set-up instead of being overwritten.
        std::filesystem::copy_file(levels / "Level1.json", levels / "Level13.json");
        std::filesystem::copy_file(levels / "Level2.json", levels / "Level14.json");
        // Well-formed JSON, so the file fails for what it lacks, such as the finish, and not for
        // its syntax. The temporary stream closes at the end of the statement, so the text is on
        // disk before a child process reads it.
        std::ofstream(levels / "Level15.json") << R"({"format": 1, "hero": {"position": [0, 0, 2]}, "elements": []})";
    }
    ~BrokenDraft() override { std::filesystem::remove_all(root); }

    std::filesystem::path resources() const { return root / "resources"; }
    std::string broken() const { return (resources() / "Levels" / "Level15.json").string(); }
    // Runs within one test share the data folder below the root, so a second call finds what the
    // first one left there; the next test starts from an empty root.
    Process::Result Play(const std::string& level) const {
        return Process::Pixelhaul({"--resources", resources().string(), "--data-dir", (root / "data").string(),
                                   "--headless", "--autoplay", "--level", level});
    }

    std::filesystem::path root;
};

TEST_F(BrokenDraft, ChecksFailOnItAndOtherLevelsPlayWithOneWarning) {
    // With no file named, the command checks the whole levels folder of the copied resources.
    const Process::Result check = Process::Pixelhaul({"levels", "check", "--resources", resources().string()});
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_THAT(check.out, HasSubstr(broken() + ": finish: missing\n"));

    // Level 14 is a sound copy of level 2 standing right before the broken file, so the run has to
    // be completed although its neighbour cannot be played.
    const Process::Result play = Play("14");
    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_THAT(play.out, HasSubstr("result: completed level=14 "));
    // Compared as a whole, not as a substring: a second warning, or the same one printed twice,
    // fails the test.
    EXPECT_EQ(play.err, "pixelhaul: warning: " + broken() +
                            " has 2 problems and is not played (pixelhaul levels check " + broken() + " lists them)\n");
}

TEST_F(BrokenDraft, TheRunStopsWithAClearLineWhenItReachesTheBrokenLevel) {
    const Process::Result play = Play("15");
    EXPECT_EQ(play.exitCode, 2);
    // Only the end is compared, which leaves room for warnings printed before the line that stops
    // the run.
    EXPECT_THAT(play.err, EndsWith("pixelhaul: level 15 plays Level15.json, which has problems; the run stops here "
                                   "(pixelhaul levels check lists them)\n"));
    // Zero frames shows that the broken level is turned down before any of it is played, and the
    // result still names the level and its file.
    EXPECT_THAT(play.out, StartsWith("result: stopped level=15 frames=0 broken=Level15.json"));
}

// No level is given here, yet the broken level 15 stops the campaign at the outset, before the
// playable levels ahead of it get a turn.
TEST_F(BrokenDraft, TheCampaignDoesNotStartWhileOneOfItsLevelsIsBroken) {
    const Process::Result play =
        Process::Pixelhaul({"--resources", resources().string(), "--data-dir", (root / "data").string(), "--headless",
                            "--autoplay", "--campaign"});
    EXPECT_EQ(play.exitCode, 2);
    EXPECT_THAT(play.err, EndsWith("pixelhaul: level 15 plays Level15.json, which has problems; the campaign does not "
                                   "start (pixelhaul levels check lists them)\n"));
    // Not even a result line is printed, unlike the single run above, which reports a stopped
    // level.
    EXPECT_EQ(play.out, "");
}

/// The game's resources copied with Level13 missing and Level14 (a copy of level 1) past the gap, and two
/// files whose names are no level's.
class NumberingGap : public BrokenDraft {
protected:
    // Runs after the base constructor, which has already written levels 13 to 15. What remains is
    // 1 to 12 and 14, plus the two stray files.
    NumberingGap() {
        const std::filesystem::path levels = resources() / "Levels";
        std::filesystem::remove(levels / "Level13.json");
        // With the broken draft gone, the stops tested below can only come from the numbering.
        std::filesystem::remove(levels / "Level15.json");
        // The lower-case first letter is what keeps this from being a level's name; its content is
        // a valid level, as is that of the next file.
        std::filesystem::copy_file(levels / "Level1.json", levels / "level16.json");
        std::filesystem::copy_file(levels / "Level1.json", levels / "My level.json");
    }
    std::string gap() const { return (resources() / "Levels" / "Level13.json").string(); }
    std::string stray(const std::string& name) const { return (resources() / "Levels" / name).string(); }
};

TEST_F(NumberingGap, ChecksNameTheGapAndTheStrayFiles) {
    const Process::Result check = Process::Pixelhaul({"levels", "check", "--resources", resources().string()});
    EXPECT_EQ(check.exitCode, 2);
    // The gap is reported under the path of the file that should fill it, although no such file
    // exists.
    EXPECT_THAT(check.out, HasSubstr(gap() + ": (file): missing; level numbers must run from 1 without a gap\n"));
    EXPECT_THAT(check.out, HasSubstr(stray("level16.json") + ": (file): not a level file name"));
    EXPECT_THAT(check.out, HasSubstr(stray("My level.json") + ": (file): not a level file name"));
}

TEST_F(NumberingGap, TheCampaignDoesNotStartAndARunStopsAtTheGap) {
    const Process::Result campaign =
        Process::Pixelhaul({"--resources", resources().string(), "--data-dir", (root / "data").string(), "--headless",
                            "--autoplay", "--campaign"});
    EXPECT_EQ(campaign.exitCode, 2);
    // The warnings are matched one by one, so their order among themselves is left open; only the
    // closing line has a fixed place.
    EXPECT_THAT(campaign.err, HasSubstr("pixelhaul: warning: " + gap() +
                                        " is missing; level numbers must run from 1 without a gap\n"));
    EXPECT_THAT(campaign.err, HasSubstr("pixelhaul: warning: " + stray("level16.json") + ": (file): not a level"));
    EXPECT_THAT(campaign.err, EndsWith("pixelhaul: level 13 plays Level13.json, which is missing (level numbers "
                                       "must run from 1 without a gap); the campaign does not start (pixelhaul "
                                       "levels check lists them)\n"));
    EXPECT_EQ(campaign.out, "");

    const Process::Result play = Play("13");
    EXPECT_EQ(play.exitCode, 2);
    // A missing file is reported under `broken=` in the same way as one with problems.
    EXPECT_THAT(play.out, StartsWith("result: stopped level=13 frames=0 broken=Level13.json"));
    // Level 14 must be found under its own number: if the files were counted in order instead, it
    // would become the thirteenth level and this run would have nothing to play.
    const Process::Result past = Play("14");
    EXPECT_EQ(past.exitCode, 0) << past.err;
    EXPECT_THAT(past.out, HasSubstr("result: completed level=14 ")) << "the file past the gap keeps its number";
}

}  // namespace
