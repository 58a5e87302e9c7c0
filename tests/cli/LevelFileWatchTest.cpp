// The watch behind `--level-file FILE --watch`: a save is seen once, whether the editor writes in place
// or renames a new file over the old one, and a file gone for a moment is no change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/LevelFileWatch.h"

namespace {

class LevelFileWatchTest : public testing::Test {
protected:
    LevelFileWatchTest()
        : folder(std::filesystem::temp_directory_path() / ("pixelhaul-watch-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        Write(file(), "{}");
    }
    ~LevelFileWatchTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path file() const { return folder / "mine.json"; }
    static void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::filesystem::path folder;
};

TEST_F(LevelFileWatchTest, SeesEachSaveOnce) {
    LevelFileWatch watch(file(), std::chrono::milliseconds(0));
    EXPECT_FALSE(watch.Changed()) << "as it stood when the watch began";

    Write(file(), R"({"format": 1})");
    EXPECT_TRUE(watch.Changed()) << "written in place";
    EXPECT_FALSE(watch.Changed()) << "seen already";

    Write(folder / "mine.json.new", R"({"format": 1, "name": "renamed"})");
    std::filesystem::remove(file());
    EXPECT_FALSE(watch.Changed()) << "gone between writing and renaming";
    std::filesystem::rename(folder / "mine.json.new", file());
    EXPECT_TRUE(watch.Changed()) << "renamed over the old one";
}

TEST_F(LevelFileWatchTest, LooksAtMostOnceAnInterval) {
    LevelFileWatch watch(file(), std::chrono::hours(1));
    Write(file(), R"({"format": 1})");
    EXPECT_FALSE(watch.Changed()) << "not looked at again within the interval";
}

}  // namespace
