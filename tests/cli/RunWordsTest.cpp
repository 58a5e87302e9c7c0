// The words a run prints for the game's states, as result lines, progress lines and traces have them
// (docs/levels.md, README.md), and "?" for a value that is no member.
#include <gtest/gtest.h>

#include <string_view>

#include "cli/RunWords.h"

namespace {

using Weapon = PlayerController::WeaponType;
using State = GameManager::GameState;

TEST(RunWords, EachStateHasTheWordItsLinesPrint) {
    EXPECT_EQ(RunWords::Outcome(RunWatch::Outcome::Completed), "completed");
    EXPECT_EQ(RunWords::Outcome(RunWatch::Outcome::Failed), "failed");
    EXPECT_EQ(RunWords::Outcome(RunWatch::Outcome::None), "stopped");
    EXPECT_EQ(RunWords::State(State::S0Loading), "loading");
    EXPECT_EQ(RunWords::State(State::S1Playing), "playing");
    EXPECT_EQ(RunWords::State(State::S2GamePause), "over");
    EXPECT_EQ(RunWords::State(State::S3ChangeWeapon), "changing weapon");
    struct Case {
        Weapon weapon;
        std::string_view word;
    };
    for (const Case c : {Case{Weapon::Gun, "Gun"}, Case{Weapon::Rocket, "Rocket"},
                         Case{Weapon::MachineGun, "MachineGun"}, Case{Weapon::Tank, "Tank"}})
        EXPECT_EQ(RunWords::Weapon(c.weapon), c.word);
    EXPECT_EQ(RunWords::Weapon(static_cast<Weapon>(99)), "?");
    EXPECT_EQ(RunWords::State(static_cast<State>(-1)), "?");
}

}  // namespace
