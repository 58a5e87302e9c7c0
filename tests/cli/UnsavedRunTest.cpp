// A headless run whose progress cannot be saved says so: the level is played to its end as usual, the
// result line gains "saved=no", the exit code is 1, and one warning names the reason. Each way a disk
// can refuse: the save file's place taken by a folder, a full disk, a data folder the player may not
// write to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Process.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using testsupport::Process;

namespace {

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    auto pos = trimmed.rfind('\n');
    return pos == std::string::npos ? trimmed : trimmed.substr(pos + 1);
}

class UnsavedRun : public testing::Test {
protected:
    UnsavedRun()
        : folder(std::filesystem::temp_directory_path() / ("pixelhaul-unsaved-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~UnsavedRun() override {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(folder, ec);
    }
    std::vector<std::string> Args() const {
        return {"--headless", "--autoplay", "--level", "1", "--data-dir", folder.string()};
    }
    /// Runs the game through the shell: `setup` first (limits), then the game under `wrapper` (another
    /// user), if any.
    Process::Result RunAfter(const std::string& setup, const std::string& wrapper = "") const {
        std::vector<std::string> args = {"-c", setup + " exec " + wrapper + " \"$0\" \"$@\"", PIXELHAUL_EXE};
        for (const std::string& arg : Args()) args.push_back(arg);
        return Process::Run("/bin/sh", args);
    }
    void ExpectUnsaved(const Process::Result& run, const std::string& reason) const {
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::string result = LastLine(run.out);
        EXPECT_THAT(result, StartsWith("result: completed level=1 frames=")) << "the game goes on";
        EXPECT_THAT(result, EndsWith(" saved=no"));
        EXPECT_THAT(run.err, HasSubstr("[warning] [Profile] Progress could not be saved: "));
        EXPECT_THAT(run.err, HasSubstr(reason));
    }
    std::filesystem::path folder;
};

TEST_F(UnsavedRun, ASaveFileThatIsAFolder) {
    std::filesystem::create_directories(folder / "save.dat");
    ExpectUnsaved(Process::Pixelhaul(Args()), (folder / "save.dat").string() + " is a folder, not a file");
}

TEST_F(UnsavedRun, AFullDisk) {
    // A profile of a thousand skins makes a save file of some 15 KB; no file of the run may grow past
    // 4 KB, so its save fails as on a full disk while its few lines of output still fit.
    std::string skins = "\"Humanoid\",\"Boy\",\"Girl\"";
    for (int i = 0; i < 1000; ++i) skins += ",\"Skin" + std::to_string(i) + "\"";
    const Process::Result write =
        Process::Pixelhaul({"save", "write", "--data-dir", folder.string()}, "{\"skins\":[" + skins + "]}");
    ASSERT_EQ(write.exitCode, 0) << write.err;
    ExpectUnsaved(RunAfter("trap '' XFSZ; ulimit -f 8;"), "/save.dat: File too large");
}

TEST_F(UnsavedRun, ADataFolderThePlayerMayNotWriteTo) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // Root writes anywhere: the game then runs as root without the capabilities that override
    // permissions. (Not as another user, who might not even read a build in a private folder.)
    const Process::Result run = ::geteuid() == 0 ? RunAfter("", "setpriv --bounding-set=-dac_override,-dac_read_search")
                                                 : Process::Pixelhaul(Args());
    ExpectUnsaved(run, "cannot write in " + folder.string() + ": Permission denied");
}

TEST_F(UnsavedRun, ASavedRunSaysNothingOfIt) {
    const Process::Result run = Process::Pixelhaul(Args());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(LastLine(run.out), StartsWith("result: completed level=1 frames="));
    EXPECT_THAT(run.out, testing::Not(HasSubstr("saved=")));
    EXPECT_THAT(run.err, testing::Not(HasSubstr("Progress could not be saved")));
}

}  // namespace
