// The bot plays every shipped level from the command line, as CI and ./play do, and must reach the
// finish within 300 simulated seconds; the guide's example level is one of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelFolder.h"
#include "engine/AtomicFile.h"
#include "tests/support/GameFolders.h"
#include "tests/support/Process.h"

using testing::StartsWith;
using testsupport::Process;

namespace {

std::filesystem::path ShippedLevels() { return testsupport::GameFolders::Resources() / "Levels"; }

int ShippedCount() { return static_cast<int>(LevelFolder(ShippedLevels()).files().size()); }

/// The last line of `text`, without its line break.
std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const std::size_t start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

class Campaign : public testing::TestWithParam<int> {
protected:
    Campaign()
        : folder(std::filesystem::temp_directory_path() /
                 ("pixelhaul-campaign-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()))) {
        std::filesystem::remove_all(folder);
    }
    ~Campaign() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_P(Campaign, TheBotCompletesTheLevel) {
    const std::string level = std::to_string(GetParam());
    const Process::Result run = Process::Pixelhaul(
        {"--headless", "--autoplay", "--level", level, "--max-seconds", "300", "--data-dir", folder.string()});
    const std::string result = LastLine(run.out);
    EXPECT_THAT(result, StartsWith("result: completed level=" + level + " frames=")) << run.err;
    EXPECT_EQ(run.exitCode, 0) << result;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Campaign, testing::Range(1, ShippedCount() + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The example the designer's guide walks through is shipped as level 3, so the bot plays it above.
TEST(CampaignGuide, TheGuidesExampleLevelIsTheShippedLevelThree) {
    const std::filesystem::path root = std::filesystem::path(PIXELHAUL_FIXTURES_DIR).parent_path().parent_path();
    const std::string guide = engine::AtomicFile::Read(root / "docs" / "levels.md").value_or("");
    const std::size_t heading = guide.find("## An example level");
    ASSERT_NE(heading, std::string::npos);
    const std::size_t open = guide.find("```json\n", heading);
    ASSERT_NE(open, std::string::npos);
    const std::size_t begin = open + std::string("```json\n").size();
    const std::string example = guide.substr(begin, guide.find("```", begin) - begin);

    const LevelFile fromGuide = LevelFile::Parse(example, "levels.md");
    const LevelFile shipped = LevelFile::Read(ShippedLevels() / "Level3.json");
    ASSERT_TRUE(fromGuide.ok()) << fromGuide.ProblemLines().front();
    ASSERT_TRUE(shipped.ok());
    EXPECT_TRUE(fromGuide.level() == shipped.level()) << LevelFile::Write(fromGuide.level());
}

}  // namespace
