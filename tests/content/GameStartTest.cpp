// The shipped boot and gameplay scenes run headless from the command line: the boot opens the
// gameplay scene, which plays the asked-for level or the one the profile holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/Process.h"

using testsupport::Process;

namespace {

class GameStart : public testing::Test {
protected:
    GameStart() : folder(std::filesystem::temp_directory_path() / ("pixelhaul-start-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~GameStart() override { std::filesystem::remove_all(folder); }

    Process::Result Run(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--frames", "90", "--data-dir", folder.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Process::Pixelhaul(args);
    }
    /// The profile's level as the save file holds it, or -1.
    int SavedLevel() {
        auto show = Process::Pixelhaul({"save", "show", "--data-dir", folder.string()});
        auto pos = show.out.find("\"level\":");
        return show.exitCode == 0 && pos != std::string::npos ? std::stoi(show.out.substr(pos + 8)) : -1;
    }
    std::filesystem::path folder;
};

TEST_F(GameStart, BootOpensTheGameplaySceneWhichPlaysTheAskedForLevelAndTheProfileKeepsIt) {
    auto asked = Run({"--level", "3"});
    EXPECT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(asked.out, "result: stopped level=3 frames=90\n");
    EXPECT_EQ(SavedLevel(), 3) << "the gameplay scene wrote its level into the profile";

    auto next = Run({});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.out, "result: stopped level=3 frames=90\n") << "a new run continues at the profile's level";
}

TEST_F(GameStart, AFreshPlayerStartsAtLevelOne) {
    auto run = Run({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "result: stopped level=1 frames=90\n");
    EXPECT_EQ(SavedLevel(), 1);
}

}  // namespace
