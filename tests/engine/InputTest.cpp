/*
 * Scripts pointer and key events through the fixture and checks both what a behaviour's Update
 * sees in each frame and what the static Input getters report afterwards. Queued events take
 * effect only in Step, so a test queues, steps and then reads.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Inputs : public testsupport::EngineTest {};

/// Writes what Update saw of the pointer each frame.
class PointerWatcher : public Behaviour {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        std::string seen;
        if (Input::GetPointerDown()) seen += "down ";
        if (Input::GetPointer()) seen += "held ";
        if (Input::GetPointerUp()) seen += "up ";
        if (Input::GetKeyDown(Key::Escape)) seen += "back ";
        frames.push_back(seen);
    }
};

TEST_F(Inputs, ScriptedEventsTakeEffectOnTheNextFrameWithOneFrameEdges) {
    auto& watcher = GameObject::Create("watcher").AddComponent<PointerWatcher>();
    Step();
    Press({10, 20});
    EXPECT_FALSE(Input::GetPointer()) << "queued until the next frame";
    Step(2);
    Release({30, 40});
    PressKey(Key::Escape);
    Step(2);
    // One entry for each of the five frames stepped, 1 + 2 + 2: the first runs before the press,
    // and each edge lasts a single frame while the hold spans two.
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"", "down held ", "held ", "up back ", ""}));
    EXPECT_EQ(Input::pointerPosition(), Vec2(30, 40));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

TEST_F(Inputs, PressAndReleaseInOneFrameStillShowBothEdges) {
    Press({5, 5});
    Release({5, 5});
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    // The held state is what remains after both events, so it already reads released.
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(Inputs, PointerMovesWhileHeld) {
    Press({0, 0});
    Step();
    Input::PointerMoveTo({100, 50});
    Step();
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 50));
}

}  // namespace
