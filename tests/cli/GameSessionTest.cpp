// The one frame every run mode plays: the run looks before and after each frame and either look can end
// the run; the bot ticks between the input and the step, so it sees the scene as the last frame left
// it and its finger moves in the frame right after; nothing is played once the game was asked to quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/GameSession.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "game/level/LevelController.h"
#include "tests/support/GameFolders.h"

namespace {

class GameSessionFrame : public testing::Test {
protected:
    GameSessionFrame() {
        static std::atomic<int> made{0};
        options.resourceFolder = testsupport::GameFolders::Resources();
        options.soundFolder = testsupport::GameFolders::Sounds();
        options.dataDir = std::filesystem::temp_directory_path() /
                          ("pixelhaul-session-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    }
    ~GameSessionFrame() override { std::filesystem::remove_all(options.dataDir); }

    /// A headless session with the game started at level 1.
    GameSession& Started() {
        session.emplace(options);
        std::string error;
        EXPECT_TRUE(session->Open(GameSession::Surface::None, error)) << error;
        session->StartGame(1);
        return *session;
    }

    RunOptions options;
    std::optional<GameSession> session;
};

TEST_F(GameSessionFrame, TheRunLooksBeforeAndAfterEachFrameAndEitherLookEndsIt) {
    struct Case {
        const char* what;
        /// The look that says stop, and at which frame count it is asked.
        bool before;
        long long at;
        /// Frames played in all.
        long long played;
    };
    for (const Case c : {Case{"before the fourth frame", true, 3, 3}, Case{"after the fourth frame", false, 4, 4},
                         Case{"before the first frame", true, 0, 0}}) {
        SCOPED_TRACE(c.what);
        GameSession& game = Started();
        std::vector<long long> before, after;
        game.frames().beforeFrame = [&] {
            before.push_back(engine::Time::frameCount());
            return !(c.before && engine::Time::frameCount() == c.at);
        };
        game.frames().afterFrame = [&] {
            after.push_back(engine::Time::frameCount());
            return !(!c.before && engine::Time::frameCount() == c.at);
        };
        game.Play();
        EXPECT_EQ(engine::Time::frameCount(), c.played);
        ASSERT_EQ(after.size(), static_cast<std::size_t>(c.played));
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(before[i], static_cast<long long>(i)) << "asked before the step";
            EXPECT_EQ(after[i], static_cast<long long>(i) + 1) << "asked after the step";
        }
        session.reset();
    }
}

TEST_F(GameSessionFrame, TheBotLooksBetweenTheInputAndTheStepAndItsFingerMovesInThatFrame) {
    GameSession& game = Started();
    game.frames().botPlays = true;
    int frames = 0;
    int firstSeen = 0;
    bool downWhenFirstSeen = false;
    game.frames().afterFrame = [&] {
        ++frames;
        // The look was taken before this frame's step: at the game time the frame began.
        EXPECT_DOUBLE_EQ(game.bot().view().time, engine::Time::time() - engine::Time::deltaTime()) << frames;
        if (firstSeen == 0 && game.bot().view().present) {
            firstSeen = frames;
            // The finger the bot put down on its first look at the level went down in this same frame.
            downWhenFirstSeen = engine::Input::GetPointerDown();
        }
        return frames < 60;
    };
    game.Play();
    ASSERT_GT(firstSeen, 0) << "the level was on the screen within a second";
    EXPECT_TRUE(downWhenFirstSeen);
    EXPECT_GT(game.lastFrameTimes().bot, 0.0);
}

TEST_F(GameSessionFrame, WithoutTheBotPlayingItNeverLooks) {
    GameSession& game = Started();
    int frames = 0;
    game.frames().afterFrame = [&] { return ++frames < 30; };
    game.Play();
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(game.bot().view().time, 0.0);
    EXPECT_FALSE(game.bot().view().present);
    EXPECT_EQ(game.lastFrameTimes().bot, 0.0);
}

TEST_F(GameSessionFrame, NoFrameIsPlayedOnceTheGameWasAskedToQuit) {
    GameSession& game = Started();
    ASSERT_TRUE(game.RunFrame());
    engine::Application::Quit();
    EXPECT_FALSE(game.RunFrame());
    EXPECT_EQ(engine::Time::frameCount(), 1);
}

}  // namespace
