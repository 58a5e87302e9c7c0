// `cmake --install` puts the game under a prefix (bin/pixelhaul, share/pixelhaul/resources and sounds),
// and the installed game runs from there without the source tree or the build folder. The source tree
// is not renamed away under the other tests' feet; instead the installed prefix is moved somewhere else
// after installing, so that no path known at build or install time leads anywhere, and the test shows
// that the game reads the moved copy: a level broken there is named, and stops a run that reaches it. The executable
// names no folder of the source tree or the build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/levels/LevelFolder.h"
#include "engine/AtomicFile.h"
#include "tests/support/GameFolders.h"
#include "tests/support/Process.h"

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testsupport::Process;

namespace {

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    const std::size_t pos = trimmed.rfind('\n');
    return pos == std::string::npos ? trimmed : trimmed.substr(pos + 1);
}

class Install : public testing::Test {
protected:
    Install() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-install-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~Install() override { std::filesystem::remove_all(root); }

    /// Installs this build under root/prefix and moves the prefix to root/moved.
    void InstallAndMove() {
        const Process::Result install =
            Process::Run(PIXELHAUL_CMAKE, {"--install", PIXELHAUL_BUILD_DIR, "--prefix", (root / "prefix").string()});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
        std::filesystem::rename(root / "prefix", root / "moved");
    }
    /// The installed game, run with no display; a run of the game gets a data folder of its own.
    Process::Result Game(std::vector<std::string> args, const std::filesystem::path& exe = {}) const {
        if (args.front() != "levels") args.insert(args.end(), {"--data-dir", (root / "data").string()});
        const std::filesystem::path program = exe.empty() ? root / "moved" / "bin" / "pixelhaul" : exe;
        return Process::Run(program.string(), args, "", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    }
    std::filesystem::path Share() const { return root / "moved" / "share" / "pixelhaul"; }

    std::filesystem::path root;
};

TEST_F(Install, TheInstalledGameRunsFromItsPrefixWithoutTheSourceTreeOrTheBuild) {
    ASSERT_NO_FATAL_FAILURE(InstallAndMove());
    const std::filesystem::path exe = root / "moved" / "bin" / "pixelhaul";
    ASSERT_TRUE(std::filesystem::is_regular_file(exe));
    EXPECT_TRUE(std::filesystem::is_regular_file(Share() / "resources" / "Levels" / "Level1.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Share() / "resources" / "Materials" / "Gray.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Share() / "sounds" / "fire.wav"));

    const std::string binary = engine::AtomicFile::Read(exe).value_or("");
    ASSERT_FALSE(binary.empty());
    EXPECT_EQ(binary.find(testsupport::GameFolders::Resources().string()), std::string::npos)
        << "the executable names the source tree's resources";
    EXPECT_EQ(binary.find(testsupport::GameFolders::Sounds().string()), std::string::npos)
        << "the executable names the build's sounds";

    const Process::Result check = Game({"levels", "check"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    const auto shipped = LevelFolder(testsupport::GameFolders::Resources() / "Levels").files().size();
    EXPECT_EQ(check.out, std::to_string(shipped) + " level files, no problems\n");

    const Process::Result play = Game({"--headless", "--autoplay", "--level", "1"});
    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_THAT(LastLine(play.out), StartsWith("result: completed level=1 frames="));
    EXPECT_EQ(play.err, "") << "every sound clip is found";

    // The copy under the moved prefix is what the game reads.
    std::ofstream(Share() / "resources" / "Levels" / "Level2.json", std::ios::trunc) << "{";
    const Process::Result broken = Game({"--headless", "--frames", "1", "--level", "2"});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_THAT(broken.err, HasSubstr((Share() / "resources" / "Levels" / "Level2.json").string() + " has 1 problem"));
}

TEST_F(Install, ResourcesComeFromTheFolderGivenOrTheGameSaysWhereItLooked) {
    ASSERT_NO_FATAL_FAILURE(InstallAndMove());
    // One level of our own: a straight walk to the finish.
    std::filesystem::create_directories(root / "mine" / "Levels");
    std::ofstream(root / "mine" / "Levels" / "Level1.json") << R"({
      "format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 18]},
      "elements": [{"kind": "ground", "position": [0, -0.5, 10], "size": [6, 1, 20]}]})";
    const std::string mine = (root / "mine").string();
    const Process::Result check = Game({"levels", "check", "--resources", mine});
    EXPECT_EQ(check.out, "1 level file, no problems\n") << check.err;
    const Process::Result walk = Game({"--headless", "--autoplay", "--level", "1", "--resources", mine});
    EXPECT_EQ(walk.exitCode, 0) << walk.err;
    EXPECT_THAT(LastLine(walk.out), StartsWith("result: completed level=1 frames="));
    EXPECT_LT(std::stoi(walk.out.substr(walk.out.rfind("frames=") + 7)), 300) << "the walk, not the shipped level";
    EXPECT_EQ(walk.err, "") << "the installed sounds are found beside the executable's share folder";

    const Process::Result absent = Game({"--headless", "--resources", (root / "absent").string()});
    EXPECT_EQ(absent.exitCode, 2);
    EXPECT_EQ(absent.err, "pixelhaul: --resources " + (root / "absent").string() + " is not a folder\n");

    // The executable alone, with nothing beside it.
    std::filesystem::create_directories(root / "alone");
    std::filesystem::copy_file(root / "moved" / "bin" / "pixelhaul", root / "alone" / "pixelhaul");
    const Process::Result alone = Game({"--headless", "--frames", "1"}, root / "alone" / "pixelhaul");
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_THAT(alone.err, StartsWith("pixelhaul: cannot find the game's resources (looked in " +
                                      (root / "alone" / "resources").string()));
    EXPECT_THAT(alone.err, HasSubstr("--resources DIR"));
    EXPECT_THAT(alone.out, Not(HasSubstr("result:")));
}

}  // namespace
