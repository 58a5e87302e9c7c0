// A walled path with the guide's thin walls (0.5 units) across it: the bot completes it, and so does a
// hero steered through the joystick along waypoints that pass each wall end a unit away, as a player
// who cuts the corners does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/StandIns.h"
#include "content/BootScene.h"
#include "content/CampaignLevels.h"
#include "content/GameplayScene.h"
#include "content/SceneSight.h"
#include "content/levels/LevelFile.h"
#include "engine/SceneLoader.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSteering.h"
#include "game/bot/RunWatch.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

using engine::Vec2;
using engine::Vec3;
using testing::HasSubstr;

namespace {

// Both tests play this one file: the first passes its path to a child process, the second parses
// it inside the test process.
std::filesystem::path Course() {
    return std::filesystem::path(PIXELHAUL_FIXTURES_DIR) / "levels" / "ThinSerpentine.json";
}

TEST(ThinWalls, TheBotCompletesTheSerpentineOfThinWalls) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // data folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pixelhaul-thin-walls-" + std::to_string(::getpid()));
    const testsupport::Process::Result run =
        testsupport::Process::Pixelhaul({"--level-file", Course().string(), "--headless", "--autoplay", "--max-seconds",
                                         "120", "--data-dir", data.string()});
    // The output is already held in `run`, so the folder can go before the checks, whatever they
    // find.
    std::filesystem::remove_all(data);
    // The space after the number matters: without it, "level=1" would also match a level such as
    // 13.
    EXPECT_THAT(run.out, HasSubstr("result: completed level=1 ")) << run.out << run.err;
    EXPECT_EQ(run.exitCode, 0);
}

class ThinWallsByHand : public testsupport::EngineTest {
protected:
    ThinWallsByHand() {
        const LevelFile file = LevelFile::Read(Course());
        // GoogleTest's ASSERT macros cannot be used in a constructor, so an unreadable course
        // marks the test as failed and the set-up still goes on.
        EXPECT_TRUE(file.ok());
        BootScene::Register();
        GameplayScene::Register(1);
        // The course takes the place of level 1 before the boot scene is loaded, and so before the
        // first frame is stepped.
        CampaignLevels::Current().Replace(1, file, "ThinSerpentine");
        engine::SceneLoader::LoadSingle(BootScene::Name);
    }
};

TEST_F(ThinWallsByHand, AHeroSteeredAlongWaypointsPastEachWallEndReachesTheFinish) {
    // A unit before and after each opening, a unit from the wall's end (walls at z 8, 18, 25, 35, 41).
    const std::vector<Vec2> waypoints = {{-3.f, 6.5f},  {-3.f, 9.5f},  {2.f, 16.5f}, {2.f, 19.5f},
                                         {-2.f, 23.5f}, {-2.f, 26.5f}, {4.f, 33.5f}, {4.f, 36.5f},
                                         {-3.f, 39.5f}, {-3.f, 42.5f}, {0.f, 51.f}};
    SceneSight eyes;
    BotView view;
    BotSteering finger;
    RunWatch watch;
    std::size_t next = 0;
    Vec3 lastSeen(0.f);
    // At most 3600 frames are played; the loop ends sooner once the watch has seen an outcome.
    for (int frame = 0; frame < 60 * 60 && watch.outcome() == RunWatch::Outcome::None; ++frame) {
        backends::StandIns::WaitUntilIdle();
        eyes.Look(view);
        // The wish stays zero while no level is in view or the level is over, and the finger is
        // still steered with it on those frames.
        Vec2 wish(0.f);
        if (view.present && !view.over) {
            lastSeen = view.hero;
            // A waypoint's second number is a world z, and the target borrows the hero's own
            // height so that only the ground distance counts.
            const Vec3 target(waypoints[next].x, view.hero.y, waypoints[next].y);
            // With the hero at x -3, z 6.1, the first waypoint is 0.4 away, so `next` becomes 1
            // and the wish below already points at z 9.5 in this frame. The last waypoint is never
            // passed, which keeps the index in range.
            if (BotRoute::Flat(view.hero, target) < 0.5f && next + 1 < waypoints.size()) ++next;
            const Vec2 to(waypoints[next].x - view.hero.x, waypoints[next].y - view.hero.z);
            // Scaled to length 1 whatever the distance; the guard avoids dividing by zero when the
            // hero stands on the waypoint.
            if (glm::length(to) > 1e-3f) wish = to / glm::length(to);
        }
        finger.Steer(wish, view);
        Step();
        // Observed after the step, so an outcome from this frame ends the loop before another one
        // is played.
        watch.Observe();
    }
    EXPECT_EQ(watch.outcome(), RunWatch::Outcome::Completed)
        << "waypoint " << next << ", hero at " << lastSeen.x << ", " << lastSeen.z;
}

}  // namespace
