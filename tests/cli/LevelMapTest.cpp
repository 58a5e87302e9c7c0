// `pixelhaul levels map`: a picture of a whole level from above, of a shipped level or a file, with the
// navigation mesh and, with --autoplay, the bot's route; a level with problems is not drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/PngImage.h"
#include "tests/support/Process.h"

using testing::HasSubstr;
using testing::MatchesRegex;
using testsupport::Process;

namespace {

// Runs the `levels map` command as a separate process and judges it by exit code, printed text and
// the PNG it leaves behind. The fixture gives each test an empty folder, where level files are
// written and pictures land. Since a drawing cannot be compared word for word, the tests load it
// and measure what share of its pixels lies near a known colour, often against a second picture
// that lacks the feature. Refused levels must exit with 2 and leave no picture.
class LevelMap : public testing::Test {
protected:
    LevelMap() : folder(std::filesystem::temp_directory_path() / ("pixelhaul-map-" + std::to_string(::getpid()))) {
        // The name depends only on the process id, so tests run in one process share it; clearing
        // it first keeps an older picture from satisfying a later check.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~LevelMap() override { std::filesystem::remove_all(folder); }
    std::string Picture(const std::string& name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

/// The share of the picture's pixels within `tolerance` of the colour `rgb`.
double Share(const engine::PngImage& image, std::uint32_t rgb, int tolerance = 6) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The shift drops the lowest byte, leaving the colour in the low 24 bits, laid out
            // like `rgb`.
            const std::uint32_t p = image.At(x, y) >> 8;
            bool near = true;
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((p >> shift) & 0xff), b = static_cast<int>((rgb >> shift) & 0xff);
                // Each channel must match on its own: for 0x3f88c5 and tolerance 6, red 0x3f (63)
                // accepts 57 to 69.
                near = near && std::abs(a - b) <= tolerance;
            }
            count += near ? 1 : 0;
        }
    return static_cast<double>(count) / (image.width * image.height);
}

TEST_F(LevelMap, DrawsAShippedLevelWithItsMeshAndTheBotsRoute) {
    const Process::Result still = Process::Pixelhaul({"levels", "map", "--level", "3", "--out", Picture("still.png")});
    ASSERT_EQ(still.exitCode, 0) << still.err;
    EXPECT_THAT(still.out, MatchesRegex("map: .*still\\.png [0-9]+x[0-9]+\n"));
    // The same level again, to a second file, so that the route is the only thing asked for in
    // addition.
    const Process::Result played =
        Process::Pixelhaul({"levels", "map", "--level", "3", "--out", Picture("route.png"), "--autoplay"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_THAT(played.out, HasSubstr(" bot completed in "));

    const auto map = engine::PngImage::Load(Picture("still.png"));
    const auto route = engine::PngImage::Load(Picture("route.png"));
    // Both must have loaded before they are dereferenced below.
    ASSERT_TRUE(map && route);
    // Level 3 is 11 units wide and 40.5 long: the picture stands upright, fitted to it.
    EXPECT_GT(map->height, 2 * map->width);
    EXPECT_GT(map->height, 800);
    EXPECT_GT(map->CountColors(64), 40) << "ground, walls, mesh, pads, pixels, enemies and labels";
    EXPECT_GT(Share(*map, 0x3f88c5), 0.001) << "the machine-gun pad";
    EXPECT_GT(Share(*map, 0xffc93c), 0.001) << "the pile of pixels";
    // Exact comparison holds here: with no matching pixel the share is 0 divided by the area.
    EXPECT_EQ(Share(*map, 0xff4dff, 20), 0.0) << "no route without the bot";
    EXPECT_GT(Share(*route, 0xff4dff, 20), 0.001) << "the bot's route";
}

TEST_F(LevelMap, DrawsAFileAndRefusesOneWithProblems) {
    const std::string file = (folder / "mine.json").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // process starts.
    std::ofstream(file) << R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 18]},
      "elements": [{"kind": "ground", "position": [0, -0.5, 10], "size": [6, 1, 20]}]})";
    const Process::Result drawn = Process::Pixelhaul({"levels", "map", file, "--out", Picture("mine.png")});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_TRUE(engine::PngImage::Load(Picture("mine.png")));

    std::ofstream(file, std::ios::trunc) << R"({"format": 1, "hero": {"position": [0, 0, 2]}, "elements": []})";
    const Process::Result broken = Process::Pixelhaul({"levels", "map", file, "--out", Picture("broken.png")});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_THAT(broken.err, HasSubstr("mine.json: finish: missing\n"));
    // A name not used by the earlier drawing, so mine.png cannot be mistaken for output of the
    // refused run.
    EXPECT_FALSE(std::filesystem::exists(Picture("broken.png")));
}

TEST_F(LevelMap, DrawsPropsInTheirColourWithTheirIds) {
    // `props` is spliced in after the ground element, so non-empty text must begin with a comma.
    const auto draw = [&](const std::string& props, const std::string& name) {
        const std::string file = (folder / (name + ".json")).string();
        // The ground's grey 0x30 (48) is 110 away from the leaves' green channel 0x9e (158), far
        // beyond the tolerance of 12 used below.
        std::ofstream(file) << R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 18]},
          "elements": [{"kind": "ground", "position": [0, -0.5, 10], "size": [10, 1, 20], "color": "#303030"})" +
                                   props + "]}";
        const Process::Result drawn = Process::Pixelhaul({"levels", "map", file, "--out", Picture(name + ".png")});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns the picture.
        EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
        return engine::PngImage::Load(Picture(name + ".png"));
    };
    // The baseline: the same ground without a prop shows that the leaf colour comes from the tree
    // alone.
    const auto bare = draw("", "bare");
    const auto trees =
        draw(R"(, {"kind": "prop", "id": "oak", "position": [-3, 0, 10], "model": "tree", "scale": 2})", "trees");
    ASSERT_TRUE(bare && trees);
    // The tree's leaves, seen from above.
    EXPECT_EQ(Share(*bare, 0x409e4d, 12), 0.0);
    EXPECT_GT(Share(*trees, 0x409e4d, 12), 0.005) << "the solid tree is drawn";
}

TEST_F(LevelMap, ALevelPastTheShippedFilesIsGeneratedAndNotDrawnFromTheFileItWouldWrapTo) {
    const Process::Result past = Process::Pixelhaul({"levels", "map", "--level", "13", "--out", Picture("13.png")});
    EXPECT_EQ(past.exitCode, 2);
    EXPECT_THAT(past.err,
                HasSubstr("level 13 is a generated level; write it with `pixelhaul levels generate --from 13"));
    // A picture here would mean that some level was drawn despite the refusal.
    EXPECT_FALSE(std::filesystem::exists(Picture("13.png")));
}

}  // namespace
