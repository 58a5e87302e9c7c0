// `pixelhaul --screenshot FILE` draws the game off-screen, with no display, and writes one PNG of the
// window's size; a run without a display and without --headless plays headless with a scripted walk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/PngImage.h"
#include "tests/support/Process.h"

using testsupport::Process;

namespace {

/// Runs with no display named, as CI and a server do, and SDL free to choose its video driver; the
/// environment is put back afterwards.
class NoDisplay : public testing::Test {
protected:
    NoDisplay() : folder(std::filesystem::temp_directory_path() / ("pixelhaul-shot-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        for (const char* name : kEnvironment) {
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
            ::unsetenv(name);
        }
    }
    ~NoDisplay() override {
        for (const char* name : kEnvironment) ::unsetenv(name);
        for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    std::string DataDir() const { return (folder / "data").string(); }
    /// What names the display, and SDL's choice of video driver.
    static constexpr const char* kEnvironment[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

    std::filesystem::path folder;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(NoDisplay, ScreenshotOfLevelOneIsAPictureOfTheWindowsSize) {
    const auto file = folder / "out.png";
    auto run =
        Process::Pixelhaul({"--screenshot", file.string(), "--frames", "90", "--level", "1", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "screenshot: " + file.string() + " 1280x720\nresult: stopped level=1 frames=90\n");
    auto image = engine::PngImage::Load(file);
    ASSERT_TRUE(image) << "no PNG at " << file;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    EXPECT_GE(image->CountColors(200), 200) << "a picture, not one flat colour";
}

// The same picture through a real X display: a virtual X server with Mesa, as a desktop would give it.
TEST_F(NoDisplay, ScreenshotUnderAVirtualXServerIsAPictureOfTheWindowsSize) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
    const auto file = folder / "xvfb.png";
    auto run =
        Process::Run("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1280x720x24", PIXELHAUL_EXE, "--screenshot",
                                           file.string(), "--frames", "90", "--level", "1", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto image = engine::PngImage::Load(file);
    ASSERT_TRUE(image) << "no PNG at " << file;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    EXPECT_GE(image->CountColors(200), 200) << "a picture, not one flat colour";
}

TEST_F(NoDisplay, ScreenshotTakesTheWindowSizeAndReportsWhatItCannotDo) {
    const auto small = folder / "small.png";
    auto run = Process::Pixelhaul(
        {"--screenshot", small.string(), "--frames", "3", "--window-size", "320x200", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto image = engine::PngImage::Load(small);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 200);

    // A folder where the file should go: nothing is written and the run says why.
    std::filesystem::create_directories(folder / "taken.png");
    auto blocked = Process::Pixelhaul({"--screenshot", (folder / "taken.png").string(), "--frames", "1",
                                       "--window-size", "64x64", "--data-dir", DataDir()});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("cannot write the screenshot"), std::string::npos) << blocked.err;
}

// A screenshot says how the level went, and is a failed run only when the bot failed the level.
TEST_F(NoDisplay, AScreenshotReportsTheGamesOutcomeAndExitsZeroOnceThePictureIsWritten) {
    struct Case {
        std::vector<std::string> args;
        std::string result;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{"--frames", "3"}, "result: stopped level=1 frames=3", 0},
        {{"--autoplay", "--frames", "3"}, "result: stopped level=1 frames=3 pixels=0 kills=0", 0},
        {{"--autoplay", "--frames", "450"}, "result: completed level=1 frames=450 pixels=", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto file = folder / "outcome.png";
        std::filesystem::remove(file);
        std::vector<std::string> args{"--screenshot",  file.string(), "--level",    "1",
                                      "--window-size", "64x64",       "--data-dir", DataDir()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = Process::Pixelhaul(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out.rfind("screenshot: " + file.string() + " 64x64\n" + c.result, 0), 0u) << run.out;
        EXPECT_TRUE(engine::PngImage::Load(file)) << "no PNG at " << file;
    }
}

TEST_F(NoDisplay, BadWindowSizesAreBadUsage) {
    for (const char* size : {"1280", "0x720", "1280x", "axb", "64x9000", "1280x720x3"}) {
        auto run = Process::Pixelhaul({"--window-size", size, "--headless", "--frames", "1", "--data-dir", DataDir()});
        EXPECT_EQ(run.exitCode, 2) << size;
        EXPECT_EQ(run.err.rfind("pixelhaul: ", 0), 0u) << size << ": " << run.err;
    }
}

TEST_F(NoDisplay, PlayingWithoutADisplayRunsHeadlessWithProgressAndTheResultLast) {
    auto run = Process::Pixelhaul({"--frames", "130", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("progress: 1.0 s frame 60 level 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("progress: 2.0 s frame 120 level 1"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.rfind("result:")), "result: stopped level=1 frames=130\n");
}

TEST_F(NoDisplay, RenderBenchPrintsFrameTimesAndDrawCalls) {
    auto run =
        Process::Pixelhaul({"bench", "render", "--frames", "5", "--window-size", "160x90", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("frame time: median "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("draw calls per frame: median "), std::string::npos) << run.out;
    EXPECT_EQ(Process::Pixelhaul({"bench", "nothing"}).exitCode, 2);
}

// A display that is named but takes no window (no X server listens there, and SDL is held to X11): the
// screenshot and the render benchmark both fall back to drawing without a display.
TEST_F(NoDisplay, ADisplayThatRefusesTheWindowLeavesTheScreenshotAndTheRenderBenchToDrawOffScreen) {
    if (std::filesystem::exists("/tmp/.X11-unix/X65001")) GTEST_SKIP() << "an X server listens on :65001";
    ::setenv("DISPLAY", ":65001", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    const auto file = folder / "refused.png";
    auto shot = Process::Pixelhaul(
        {"--screenshot", file.string(), "--frames", "3", "--window-size", "160x90", "--data-dir", DataDir()});
    EXPECT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_EQ(shot.out, "screenshot: " + file.string() + " 160x90\nresult: stopped level=1 frames=3\n");
    EXPECT_TRUE(engine::PngImage::Load(file)) << "no PNG at " << file;

    auto bench =
        Process::Pixelhaul({"bench", "render", "--frames", "5", "--window-size", "160x90", "--data-dir", DataDir()});
    EXPECT_EQ(bench.exitCode, 0) << bench.err;
    EXPECT_NE(bench.out.find("frame time: median "), std::string::npos) << bench.out;
}

}  // namespace
