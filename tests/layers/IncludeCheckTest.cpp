// scripts/check-includes, which ./test runs beside the format check: an include whose path climbs out of
// a folder with ".." is refused wherever the ".." stands, and the tree has none. The build's walls stop
// the relative includes that lead out of a layer (LayerWalls); this check refuses the habit itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace {

std::filesystem::path SourceRoot() { return std::filesystem::path(PIXELHAUL_FIXTURES_DIR).parent_path().parent_path(); }

testsupport::Process::Result CheckIncludes(const std::vector<std::string>& files) {
    return testsupport::Process::Run((SourceRoot() / "scripts" / "check-includes").string(), files);
}

class IncludeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("pixelhaul-includes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// A source file of one line.
    std::string SourceWith(const std::string& line) {
        const std::filesystem::path file = folder / ("Source" + std::to_string(++files) + ".cpp");
        std::ofstream(file) << line << "\n";
        return file.string();
    }

    std::filesystem::path folder;
    int files = 0;
};

}  // namespace

// The lines are written without their "#", which the test puts in front, so that this file passes the check.
TEST_F(IncludeCheck, RefusesEveryIncludeThatClimbsOutOfItsFolder) {
    struct Case {
        std::string directive;
        bool refused;
    };
    const std::vector<Case> cases = {
        {R"(include "../../backends/GamepadRumble.h")", true},
        {R"(include "../../game/bot/BotArea.h")", true},
        {R"(include "engine/../../src/ObjectTable.h")", true},
        {R"(  include <../engine/Engine.h>)", true},
        {R"(include_next "game/..")", true},
        {"if __has_include" + std::string(R"(("../backends/StandIns.h"))"), true},
        {R"(include "game/level/Hero.h")", false},
        {R"(include <vector>)", false},
        {R"(include "content/levels/Level..Old.h")", false},
        {R"(define FOLDER_ABOVE "../")", false},
    };
    for (const Case& c : cases) {
        const std::string line = "#" + c.directive;
        const std::string file = SourceWith(line);
        const testsupport::Process::Result result = CheckIncludes({file});
        EXPECT_EQ(result.exitCode, c.refused ? 1 : 0) << line << "\n" << result.err;
        if (c.refused) {
            EXPECT_NE(result.err.find(file + ":1:" + line), std::string::npos) << result.err;
        }
    }
}

TEST_F(IncludeCheck, NamesEachLineOfAFileAndPassesTheRest) {
    const std::string file =
        SourceWith("#include \"game/level/Hero.h\"\n#" + std::string(R"(include "../Hero.h")") + "\n#include <map>");
    const testsupport::Process::Result result = CheckIncludes({file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(file + ":2:"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(file + ":1:"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(file + ":3:"), std::string::npos) << result.err;
}

TEST(IncludeCheckOfTheTree, FindsNone) {
    const testsupport::Process::Result result = CheckIncludes({});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}
