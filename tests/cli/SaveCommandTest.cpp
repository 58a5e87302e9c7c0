/*
 * Runs the game's `save write` and `save show` commands as child processes and checks their exit
 * codes, their output and the bytes left on disk. Each test works in a scratch data folder that
 * does not exist at the start, so a test that plants its own save file has to create the folder
 * first. The refusal tests write a good save, remember its bytes and compare them after each
 * rejected input. Exit code 2 stands for input or a file that is refused, 1 for a write that
 * fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "tests/support/Process.h"

using testing::EndsWith;
using testing::StartsWith;
using testsupport::Process;

namespace {

// A file that cannot be read gives the same empty string as an empty file, so callers that compare
// bytes first make sure that there is something to compare.
std::string ReadBytes(const std::filesystem::path& path) { return engine::AtomicFile::Read(path).value_or(""); }

class SaveCommand : public testing::Test {
protected:
    // Only removes the folder and does not create it, so the first `save write` of a test also
    // shows that the command makes the data folder itself.
    SaveCommand() {
        folder = std::filesystem::temp_directory_path() / ("pixelhaul-save-cli-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    ~SaveCommand() override { std::filesystem::remove_all(folder); }
    Process::Result Save(const char* what, const std::string& input = "") {
        return Process::Pixelhaul({"save", what, "--data-dir", folder.string()}, input);
    }
    std::filesystem::path file() const { return folder / "save.dat"; }
    std::filesystem::path folder;
};

// Read once, before the tests run. Were the fixture missing, this would be empty, and `save write`
// refuses empty input, so the tests that write it would fail.
const std::string kSample = ReadBytes(std::string(PIXELHAUL_FIXTURES_DIR) + "/save-sample.json");

TEST_F(SaveCommand, WriteThenShowGivesTheRecordBack) {
    auto write = Save("write", kSample);
    EXPECT_EQ(write.exitCode, 0) << write.err;
    auto show = Save("show");
    EXPECT_EQ(show.exitCode, 0) << show.err;
    // Compared byte for byte: key order and spacing have to come back as in the fixture, with one
    // newline added by `show`.
    EXPECT_EQ(show.out, kSample + "\n");
}

TEST_F(SaveCommand, ShowsAFileWrittenByAnotherImplementation) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(PIXELHAUL_FIXTURES_DIR) + "/save-sample.dat", file());
    auto show = Save("show");
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_EQ(show.out, kSample + "\n");
}

TEST_F(SaveCommand, AbsentOrUnreadableFileGivesOneLineAndIsLeftAlone) {
    auto absent = Save("show");
    EXPECT_EQ(absent.exitCode, 2);
    // One newline in the error output means one line, whatever its wording.
    EXPECT_EQ(std::count(absent.err.begin(), absent.err.end(), '\n'), 1);
    // Looking for a save must not create one.
    EXPECT_FALSE(std::filesystem::exists(file()));

    std::filesystem::create_directories(folder);
    for (const std::string damaged : {"garbage", "", "QUJD"}) {
        SCOPED_TRACE(damaged);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the child process reads them. The empty case leaves a file of zero bytes, which
        // is not the same as no file.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << damaged;
        auto show = Save("show");
        EXPECT_EQ(show.exitCode, 2);
        EXPECT_TRUE(show.out.empty());
        EXPECT_EQ(std::count(show.err.begin(), show.err.end(), '\n'), 1) << show.err;
        EXPECT_EQ(ReadBytes(file()), damaged);
    }
}

TEST_F(SaveCommand, WriteRefusesInputThatIsNotAProfileRecord) {
    // Has to succeed, or the comparisons below would only find one empty string equal to another.
    ASSERT_EQ(Save("write", kSample).exitCode, 0);
    const std::string before = ReadBytes(file());
    // From nothing at all, through text that is not JSON and JSON that is not an object, to
    // objects with a wrong type in a field or in a list.
    for (const std::string input : {"", "not json", "[1,2]", "{\"level\":\"five\"}", "{\"skins\":[1]}"}) {
        SCOPED_TRACE(input);
        auto write = Save("write", input);
        EXPECT_EQ(write.exitCode, 2);
        EXPECT_EQ(std::count(write.err.begin(), write.err.end(), '\n'), 1) << write.err;
        EXPECT_EQ(ReadBytes(file()), before);
    }
}

// Each thing that can stand where the save file should is named as what it is.
TEST_F(SaveCommand, ShowSaysWhatStandsInTheSaveFilesPlace) {
    // `make` puts the obstacle in place and `line` is the entire error output expected, newline
    // included.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string line;
    };
    const std::string f = folder.string();
    const std::vector<Case> cases = {
        {"save.dat is a folder", [&] { std::filesystem::create_directories(file()); },
         "pixelhaul: " + f + "/save.dat is a folder, not a file\n"},
        {"the data folder is a file", [&] { std::ofstream(folder) << "a file"; },
         "pixelhaul: " + f + " is a file, not a folder\n"},
        {"nothing", [] {}, "pixelhaul: no save file at " + f + "/save.dat\n"},
        {"damaged bytes",
         [&] {
             std::filesystem::create_directories(folder);
             std::ofstream(file()) << "garbage";
         },
         "pixelhaul: " + f + "/save.dat cannot be decrypted (damaged, or written with another pass phrase)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing. The second one leaves a plain file where the folder
        // belongs, which would otherwise still be there for the "nothing" case and stop the last
        // one from creating its folder.
        std::filesystem::remove_all(folder);
        c.make();
        auto show = Save("show");
        EXPECT_EQ(show.exitCode, 2);
        EXPECT_EQ(show.err, c.line);
    }
}

TEST_F(SaveCommand, WriteRefusesARecordPastTheLimitAndSaysWhyAWriteFailed) {
    ASSERT_EQ(Save("write", kSample).exitCode, 0);
    const std::string before = ReadBytes(file());
    // A megabyte of first-open text (it was 50 MB that made a 70 MB save, read at every start).
    const std::string huge = "{\"firstTime\":\"" + std::string(1024 * 1024, 'x') + "\"}";
    auto write = Save("write", huge);
    EXPECT_EQ(write.exitCode, 2);
    // The input is 1048576 letters plus 16 characters of JSON around them, 1048592 bytes. Only the
    // leading digits are checked, so the exact size of the wrapping does not matter.
    EXPECT_THAT(write.err, StartsWith("pixelhaul: the profile record is 1048"));
    EXPECT_THAT(write.err, EndsWith(" bytes, more than the 65536 a save file may hold\n"));
    EXPECT_EQ(ReadBytes(file()), before);

    // The good save has to go first, because a folder cannot be created where a file stands.
    std::filesystem::remove(file());
    std::filesystem::create_directories(file());
    write = Save("write", kSample);
    // The record is valid this time and only the disk is in the way, hence 1 and not 2.
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(write.err, "pixelhaul: " + file().string() + " is a folder, not a file\n");
}

}  // namespace
