// A level's "weapons": the file reads, checks and writes them, and in play the values reach the hero's
// hand guns, rocket launcher, machine gun and tank, the rocket's blast and the bullets; a level without
// them leaves every weapon as the game builds it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelRocketTuning.h"
#include "content/levels/LevelWeaponTuning.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/level/GameManager.h"
#include "game/level/Hero.h"
#include "game/player/TankController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/RocketController.h"
#include "game/weapons/ShootController.h"
#include "tests/support/GameFolders.h"
#include "tests/support/GameplayTest.h"

using engine::Vec3;
using Weapon = Hero::WeaponType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Checks weapon tuning at two depths. The LevelWeapons tests work on level files alone: they parse
// JSON, compare problem and warning lines, and write a level back out to parse it again. The
// WeaponTuningInPlay tests start a level through GameplayTest and then read the values from the
// live ShootController, its parts and a bullet they fire. Both depths share the fixture named
// here, so the numbers expected in play are the ones the first test reads from the file. Aim is
// the common form in which differently typed weapons are compared.
std::filesystem::path Fixture() {
    return std::filesystem::path(PIXELHAUL_FIXTURES_DIR) / "levels" / "TunedWeapons.json";
}

// A sound level whose top level also gives `weapons` (the JSON of its value).
std::string WithWeapons(const std::string& weapons) {
    // The text is spliced in as it stands, without quotes, so a case can also pass a value that is
    // no object, such as 4. The rest of the level has nothing to report, which lets the tests
    // expect problem lines about the weapons alone.
    return R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "weapons": )" +
           weapons + R"(, "elements": [{"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]}]})";
}

/// Range and reload of one weapon as the game holds them.
struct Aim {
    float gunRange;
    float reloadTime;
    // Compares the floats exactly. That holds because the values are carried over from the file or
    // from constants and not computed on the way.
    bool operator==(const Aim&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Aim. A failed
// comparison then reads {4, 0.2} instead of a dump of bytes.
void PrintTo(const Aim& aim, std::ostream* out) { *out << "{" << aim.gunRange << ", " << aim.reloadTime << "}"; }

// Takes any type with these two fields, so the parts of ShootController, which come as pointers to
// a base, and TankController go through the same comparison.
template <class W>
Aim AimOf(const W& weapon) {
    return {weapon.gunRange, weapon.reloadTime};
}

TEST(LevelWeapons, TheTunedLevelReadsEveryValueAndWritesThemBack) {
    const LevelFile file = LevelFile::Read(Fixture(), "TunedWeapons.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    EXPECT_THAT(file.WarningLines(), IsEmpty());
    const LevelWeapons& weapons = file.level().weapons;
    const auto* gun = weapons.Of<LevelWeaponTuning>(Weapon::Gun);
    const auto* rocket = weapons.Of<LevelRocketTuning>(Weapon::Rocket);
    const auto* machineGun = weapons.Of<LevelWeaponTuning>(Weapon::MachineGun);
    const auto* tank = weapons.Of<LevelWeaponTuning>(Weapon::Tank);
    // Stops the test here if one of the four tunings is absent or of another type, since the lines
    // below dereference all of them.
    ASSERT_TRUE(gun && rocket && machineGun && tank);
    EXPECT_EQ(gun->gunRange, 4.f);
    EXPECT_EQ(gun->reloadTime, 0.2f);
    EXPECT_EQ(rocket->gunRange, 5.f);
    EXPECT_EQ(rocket->reloadTime, 0.5f);
    EXPECT_EQ(rocket->rocketDameRange, 3.5f);
    EXPECT_EQ(machineGun->gunRange, 4.5f);
    EXPECT_EQ(machineGun->reloadTime, 0.1f);
    EXPECT_EQ(tank->gunRange, 3.5f);
    EXPECT_EQ(tank->reloadTime, 0.4f);
    EXPECT_EQ(weapons.bullet.speed, 12.f);
    EXPECT_EQ(weapons.bullet.lifeTime, 0.6f);

    // The levels are compared, not the texts, so the writer is free to lay out the JSON
    // differently from the fixture as long as no value is lost or altered.
    const LevelFile again = LevelFile::Parse(LevelFile::Write(file.level()), "again.json");
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.level() == file.level()) << LevelFile::Write(again.level());

    // Only what is given is written: a level that tunes one value says that one, and one that tunes
    // nothing has no "weapons" at all.
    LevelDescription level = file.level();
    // Clears the tuning of every weapon and of the bullets at once, on a copy. The bullet speed
    // set afterwards is therefore the single value left to write.
    level.weapons = {};
    EXPECT_THAT(LevelFile::Write(level), testing::Not(HasSubstr(R"("weapons")")));
    level.weapons.bullet.speed = 8.f;
    EXPECT_THAT(LevelFile::Write(level), HasSubstr(R"("weapons": {"bullet": {"speed": 8}})"));
}

TEST(LevelWeapons, OutOfRangeOrUnknownValuesAreRefusedWithOneLineEach) {
    struct Case {
        const char* weapons;
        const char* line;
    };
    const std::string F = "T.json: ";
    // Zero is refused for a range, a reload time and a bullet speed, but the blast radius may be
    // 0. The 2000000 case is above 0 and fails on the general limit for numbers instead. A
    // misspelt field gets a suggestion, and one with no near match gets the list of known fields,
    // which for the gun leaves out rocketDameRange.
    const Case cases[] = {
        {R"({"gun": {"gunRange": 0}})", "weapons.gun.gunRange: must be above 0, got 0"},
        {R"({"machineGun": {"gunRange": -2}})", "weapons.machineGun.gunRange: must be above 0, got -2"},
        {R"({"tank": {"gunRange": 2000000}})",
         "weapons.tank.gunRange: must be between -1000000 and 1000000, got 2000000"},
        {R"({"rocket": {"reloadTime": 0}})", "weapons.rocket.reloadTime: must be above 0, got 0"},
        {R"({"tank": {"reloadTime": "fast"}})", R"(weapons.tank.reloadTime: must be a number, got "fast")"},
        {R"({"rocket": {"rocketDameRange": -1}})", "weapons.rocket.rocketDameRange: must be 0 or more, got -1"},
        {R"({"bullet": {"speed": 0}})", "weapons.bullet.speed: must be above 0, got 0"},
        {R"({"bullet": {"lifeTime": -0.5}})", "weapons.bullet.lifeTime: must be above 0, got -0.5"},
        {R"({"gun": {"reloadTme": 0.2}})", R"(weapons.gun.reloadTme: unknown field (did you mean "reloadTime"?))"},
        {R"({"gun": {"rocketDameRange": 4}})",
         "weapons.gun.rocketDameRange: unknown field; known here: gunRange, reloadTime"},
        {R"({"laser": {}})", "weapons.laser: unknown field; known here: gun, rocket, machineGun, tank, bullet"},
        {R"(4)", "weapons: must be an object {...}, got 4"},
    };
    for (const Case& c : cases) {
        // All cases fail on the same source line, so the trace is what tells which JSON was at
        // fault.
        SCOPED_TRACE(c.weapons);
        const LevelFile file = LevelFile::Parse(WithWeapons(c.weapons), "T.json");
        // ElementsAre with one entry also fails on a second line, so a bad value must not set off
        // further messages.
        EXPECT_THAT(file.ProblemLines(), ElementsAre(F + c.line));
    }
    // The limits themselves are fine: the smallest blast, and values just above 0.
    const LevelFile edge = LevelFile::Parse(
        WithWeapons(R"({"rocket": {"rocketDameRange": 0, "reloadTime": 0.01}, "bullet": {"lifeTime": 0.01}})"),
        "T.json");
    EXPECT_THAT(edge.ProblemLines(), IsEmpty());
}

TEST(LevelWeapons, AWeaponThatReachesFurtherThanItsBulletsFlyIsWarnedOf) {
    struct Case {
        const char* weapons;
        std::vector<std::string> lines;
    };
    const std::string W = "T.json: weapons.";
    // A weapon is warned of when its range is greater than speed x lifeTime. By default bullets
    // fly 10 x 0.5 = 5, so 6 is too far. At speed 4 they fly 2: the tank's 2 just fits, while the
    // three weapons left at 3 are listed in the order gun, rocket, machineGun. With lifeTime 0.8
    // the flight is 8, enough for both 5 and 8.
    const Case cases[] = {
        {R"({"rocket": {"gunRange": 6}})",
         {W + "rocket.gunRange: warning: reaches 6 units, but bullets fly only 5 (bullet speed 10 x lifeTime 0.5): "
              "it fires at enemies its shots never reach"}},
        // Shorter bullets leave every weapon at its default range of 3 reaching too far.
        {R"({"bullet": {"speed": 4}, "tank": {"gunRange": 2}})",
         {W + "gun.gunRange: warning: reaches 3 units, but bullets fly only 2 (bullet speed 4 x lifeTime 0.5): "
              "it fires at enemies its shots never reach",
          W + "rocket.gunRange: warning: reaches 3 units, but bullets fly only 2 (bullet speed 4 x lifeTime 0.5): "
              "it fires at enemies its shots never reach",
          W + "machineGun.gunRange: warning: reaches 3 units, but bullets fly only 2 (bullet speed 4 x lifeTime "
              "0.5): it fires at enemies its shots never reach"}},
        // A range as long as the flight is fine; so are longer bullets for a longer range.
        {R"({"gun": {"gunRange": 5}, "machineGun": {"gunRange": 8}, "bullet": {"lifeTime": 0.8}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapons);
        const LevelFile file = LevelFile::Parse(WithWeapons(c.weapons), "T.json");
        // Warnings are kept apart from problems: a level that reaches too far still counts as
        // sound.
        ASSERT_THAT(file.ProblemLines(), IsEmpty());
        EXPECT_EQ(file.WarningLines(), c.lines);
    }
}

// --- in play ---

class WeaponTuningInPlay : public testsupport::GameplayTest {
protected:
    GameManager* Play(const LevelFile* file) { return PlayLevel(file, "TunedWeapons"); }

    static std::vector<Aim> HandGuns(const ShootController& shoot) {
        std::vector<Aim> aims;
        for (const auto& part : shoot.weapons)
            if (part->weaponType == Weapon::Gun) aims.push_back(AimOf(*part));
        return aims;
    }

    // A count other than one gives -1 for both values. No level can set a negative range or
    // reload, so the comparison is bound to fail instead of passing on the wrong tank.
    static Aim Tank(const ShootController& shoot) {
        const auto tanks = shoot.gameObject().GetComponentsInChildren<TankController>(true);
        return tanks.size() == 1 ? AimOf(*tanks.front()) : Aim{-1.f, -1.f};
    }

    /// A bullet fired along +X high above the level; where it is after `seconds`.
    Vec3 FlightAfter(float seconds, BulletController** fired) {
        // The bullet is handed back through `fired` in every case, null included, so callers check
        // it before they use it. If none was fired, the start point is returned and no time
        // passes.
        const Vec3 from(0.f, 20.f, 0.f);
        *fired = BulletController::Shoot(nullptr, from, from + Vec3(1.f, 0.f, 0.f), Vec3(1.f, 0.f, 0.f));
        if (!*fired) return from;
        StepSeconds(seconds);
        return (*fired)->transform().position();
    }
};

TEST_F(WeaponTuningInPlay, TheTunedLevelsValuesReachEveryWeaponTheBlastAndTheBullets) {
    const LevelFile file = LevelFile::Read(Fixture(), "TunedWeapons.json");
    ASSERT_TRUE(file.ok());
    ASSERT_NE(Play(&file), nullptr);
    ShootController* shoot = ShootController::Instance();
    ASSERT_NE(shoot, nullptr);
    // The hero has two hand guns, and the level's one "gun" entry tunes both.
    EXPECT_THAT(HandGuns(*shoot), ElementsAre(Aim{4.f, 0.2f}, Aim{4.f, 0.2f}));
    EXPECT_EQ(AimOf(*shoot->PartOf(Weapon::Rocket)), (Aim{5.f, 0.5f}));
    EXPECT_EQ(AimOf(*shoot->PartOf(Weapon::MachineGun)), (Aim{4.5f, 0.1f}));
    EXPECT_EQ(Tank(*shoot), (Aim{3.5f, 0.4f}));
    // The blast radius is read from ShootController and not from the rocket part, although the
    // level gives it under "rocket".
    EXPECT_FLOAT_EQ(shoot->rocketDameRange, 3.5f);

    BulletController* bullet = nullptr;
    const Vec3 at = FlightAfter(0.3f, &bullet);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->speed, 12.f);
    EXPECT_FLOAT_EQ(bullet->lifeTime, 0.6f);
    // 12 units a second: about 3.6 units in 0.3 s (to within a frame), still flying until 0.6 s.
    EXPECT_NEAR(at.x, 3.6f, 12.f / 60.f + 1e-3f);
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    // 0.3 + 0.35 = 0.65 s, just past the 0.6 s lifetime, so the bullet must be off by now.
    StepSeconds(0.35f);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    // 12 x 0.6 = 7.2 units. One frame of flight is 0.2 units, far more than the tolerance, so a
    // single frame too many would fail. The position can still be read because the bullet is
    // switched off, not destroyed.
    EXPECT_NEAR(bullet->transform().position().x, 7.2f, 1e-3f);
}

// The defaults the guide gives are the weapons as the game builds them, and a level without "weapons"
// leaves them so.
TEST_F(WeaponTuningInPlay, ALevelWithoutWeaponsLeavesEveryWeaponAsBuiltWithTheGuidesDefaults) {
    ASSERT_NE(Play(nullptr), nullptr);
    const LevelFile shipped = LevelFile::Read(testsupport::GameFolders::Resources() / "Levels" / "Level1.json");
    ASSERT_TRUE(shipped.ok());
    // The comparisons below speak of built-in values only while the shipped level tunes nothing,
    // so the test ends here once that changes.
    ASSERT_FALSE(shipped.level().weapons.Any());
    ShootController* shoot = ShootController::Instance();
    ASSERT_NE(shoot, nullptr);
    const Aim defaults{LevelWeaponTuning::DefaultRange, LevelWeaponTuning::DefaultReload};
    // Pins the constants to plain numbers. Without it the constants and the game could change
    // together and go unnoticed.
    EXPECT_EQ(defaults, (Aim{3.f, 0.3f}));
    EXPECT_THAT(HandGuns(*shoot), ElementsAre(defaults, defaults));
    EXPECT_EQ(AimOf(*shoot->PartOf(Weapon::Rocket)), defaults);
    EXPECT_EQ(AimOf(*shoot->PartOf(Weapon::MachineGun)), defaults);
    EXPECT_EQ(Tank(*shoot), defaults);
    EXPECT_FLOAT_EQ(shoot->rocketDameRange, LevelRocketTuning::DefaultBlastRadius);
    EXPECT_FLOAT_EQ(LevelRocketTuning::DefaultBlastRadius, 2.f);
    // An empty optional says that no speed was handed over at all. The speed check below could not
    // tell that from a pool holding the default.
    EXPECT_FALSE(ObjectPool::Instance()->bulletSpeed.has_value());

    BulletController* bullet = nullptr;
    // With 0 seconds only the fired bullet matters, so the returned position is dropped.
    FlightAfter(0.f, &bullet);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->speed, LevelBulletTuning::DefaultSpeed);
    EXPECT_FLOAT_EQ(bullet->lifeTime, LevelBulletTuning::DefaultLifeTime);
    // 10 x 0.5, the same 5 units on which the range warnings for an untuned bullet rest.
    EXPECT_FLOAT_EQ(bullet->speed * bullet->lifeTime, 5.f);
}

}  // namespace
