// Whose data folder a run uses, seen from outside as a player would: runs the player did not ask for
// (the headless campaign of ./play, the bot, screenshots, the render benchmark) play in a fresh temporary
// folder that the result names and leave the player's folder untouched; the player's own window run
// keeps the XDG data folder; a data folder that cannot be made is one clear line and exit 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "tests/support/Process.h"

using testing::HasSubstr;
using testing::StartsWith;
using testsupport::Process;

namespace {

/// Every file and folder below `folder`, relative to it, sorted.
std::vector<std::string> Contents(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

/// The folder that `marker` (" data=" or ", data in ") names up to the end of its line; empty when none.
std::filesystem::path NamedFolder(const std::string& out, const std::string& marker) {
    const std::size_t at = out.rfind(marker);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + marker.size();
    return out.substr(begin, out.find('\n', begin) - begin);
}

/// A scratch home: HOME, XDG_DATA_HOME and TMPDIR of every child point into it, and no display is named.
class DataFolderChoice : public testing::Test {
protected:
    DataFolderChoice() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-data-choice-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        for (const char* folder : {"home", "xdg", "tmp"}) std::filesystem::create_directories(root / folder);
        environment = {{"HOME", (root / "home").string()},  {"XDG_DATA_HOME", (root / "xdg").string()},
                       {"TMPDIR", (root / "tmp").string()}, {"DISPLAY", std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt},   {"SDL_VIDEODRIVER", std::nullopt}};
    }
    ~DataFolderChoice() override { std::filesystem::remove_all(root); }

    static bool HasVirtualDisplay() { return std::filesystem::exists("/usr/bin/xvfb-run"); }
    /// `args` of pixelhaul in a window on a virtual X display of its own.
    Process::Result InAWindow(const std::vector<std::string>& args) const {
        std::vector<std::string> all{"-a", "-s", "-screen 0 640x480x24", PIXELHAUL_EXE};
        all.insert(all.end(), args.begin(), args.end());
        return Process::Run("/usr/bin/xvfb-run", all, "", environment);
    }

    std::filesystem::path root;
    Process::Environment environment;
};

TEST_F(DataFolderChoice, RunsThePlayerDidNotAskForPlayInAFreshFolderAndLeaveThePlayersUntouched) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        /// What names the folder in the output.
        std::string marker;
    };
    const std::string shot = (root / "shot.png").string();
    const std::vector<Case> cases = {
        {"./play's headless campaign", {"--headless", "--autoplay", "--level", "1"}, " data="},
        {"no display: the bot plays", {}, " data="},
        {"headless without the bot", {"--headless", "--frames", "30"}, " data="},
        {"a screenshot", {"--screenshot", shot, "--frames", "3", "--window-size", "64x64"}, " data="},
        {"the render benchmark", {"bench", "render", "--frames", "3", "--window-size", "64x64"}, ", data in "},
    };
    std::vector<std::filesystem::path> folders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Process::Result run = Process::Pixelhaul(c.args, "", environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(Contents(root / "home"), testing::IsEmpty());
        EXPECT_THAT(Contents(root / "xdg"), testing::IsEmpty());

        const std::filesystem::path folder = NamedFolder(run.out, c.marker);
        ASSERT_FALSE(folder.empty()) << run.out;
        EXPECT_EQ(folder.parent_path(), root / "tmp") << "in the temporary folder";
        EXPECT_THAT(folder.filename().string(), StartsWith("pixelhaul-"));
        EXPECT_TRUE(std::filesystem::exists(folder / "save.dat")) << "the run's own progress is kept there";
        EXPECT_TRUE(std::find(folders.begin(), folders.end(), folder) == folders.end()) << "fresh for each run";
        folders.push_back(folder);
    }
}

TEST_F(DataFolderChoice, AGivenDataFolderHoldsTheRunAndTheResultNamesNoOther) {
    const auto given = root / "given";
    const Process::Result run =
        Process::Pixelhaul({"--headless", "--autoplay", "--level", "1", "--data-dir", given.string()}, "", environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, testing::Not(HasSubstr("data="))) << run.out;
    EXPECT_TRUE(std::filesystem::exists(given / "save.dat"));
    EXPECT_THAT(Contents(root / "tmp"), testing::IsEmpty());
}

TEST_F(DataFolderChoice, ThePlayersOwnWindowRunKeepsTheXdgDataFolder) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", (root / "xdg").string(), root / "xdg" / "pixelhaul"},
        {"XDG_DATA_HOME unset", std::nullopt, root / "home" / ".local" / "share" / "pixelhaul"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        environment["XDG_DATA_HOME"] = c.xdg;
        const Process::Result run = InAWindow({"--frames", "30", "--level", "2"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "result: stopped level=2 frames=30\n");
        EXPECT_TRUE(std::filesystem::exists(c.expected / "save.dat")) << c.expected;
    }
}

TEST_F(DataFolderChoice, ADataFolderThatCannotBeMadeIsOneClearLineAndExitTwo) {
    const auto file = root / "a-file";
    std::ofstream(file) << "not a folder";
    const std::string sample =
        engine::AtomicFile::Read(std::string(PIXELHAUL_FIXTURES_DIR) + "/save-sample.json").value_or("");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        bool window = false;
    };
    const std::vector<Case> cases = {
        {"--data-dir under a file", {"--headless", "--frames", "3", "--data-dir", (file / "data").string()}, ""},
        {"save write to the XDG folder", {"save", "write"}, sample},
        {"the player's window run", {"--frames", "3"}, "", true},
    };
    environment["XDG_DATA_HOME"] = file.string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.window && !HasVirtualDisplay()) continue;
        const Process::Result run = c.window ? InAWindow(c.args) : Process::Pixelhaul(c.args, c.input, environment);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_THAT(run.err, StartsWith("pixelhaul: cannot make the data folder " + file.string() + "/"));
        EXPECT_THAT(run.out, testing::Not(HasSubstr("result:")));
    }
}

}  // namespace
