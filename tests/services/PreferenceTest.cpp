// The player's sound, music and vibration switches in the preference store.
#include "services/Preference.h"

#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "tests/support/EngineTest.h"

using Kembra::Preference;

namespace {

// Checks the three switches through Preference and, beside it, the engine's integer store that
// keeps them under Sfx, Music and Vibration. Restart() stands between a write and the checks, so
// the values seen come from the store and not from the earlier instance. Instance() is therefore
// asked again after it.
class PlayerSwitches : public testsupport::EngineTest {};

TEST_F(PlayerSwitches, FreshInstallHasEverySwitchOn) {
    Preference& p = *Preference::Instance();
    EXPECT_TRUE(p.SfxOn());
    EXPECT_TRUE(p.MusicOn());
    EXPECT_TRUE(p.VibrationOn());
}

TEST_F(PlayerSwitches, StoredValuesAboveZeroAreOn) {
    struct Case {
        int stored;
        bool on;
    };
    // The sign decides, not equality with 1: 2 is on, and -1 is off like 0.
    for (Case c : {Case{1, true}, Case{2, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        engine::Preferences::SetInt("Sfx", c.stored);
        engine::Preferences::SetInt("Music", c.stored);
        engine::Preferences::SetInt("Vibration", c.stored);
        Restart();
        Preference& p = *Preference::Instance();
        EXPECT_EQ(p.SfxOn(), c.on);
        EXPECT_EQ(p.MusicOn(), c.on);
        EXPECT_EQ(p.VibrationOn(), c.on);
    }
}

TEST_F(PlayerSwitches, SwitchesTurnedOffStayOffAfterQuitAndRestart) {
    Preference& p = *Preference::Instance();
    p.SetMusicOn(false);
    p.SetSfxOn(false);
    // The fallback 7 cannot pass for a stored 0, so a missing key fails here.
    EXPECT_EQ(engine::Preferences::GetInt("Music", 7), 0) << "written to the store at once";
    Restart();
    Preference& again = *Preference::Instance();
    EXPECT_FALSE(again.MusicOn());
    EXPECT_FALSE(again.SfxOn());
    EXPECT_TRUE(again.VibrationOn());
    again.SetVibrationOn(false);
    again.SetMusicOn(true);
    Restart();
    EXPECT_FALSE(Preference::Instance()->VibrationOn());
    EXPECT_TRUE(Preference::Instance()->MusicOn());
}

}  // namespace
