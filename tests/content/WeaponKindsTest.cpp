// A weapon that only this file knows, registered the way the shipped weapons are: the level file code
// reads, checks, writes and documents a pad that sells it and its tuning, the pad shows its model, the
// hero takes its body and fires it its own way, and the bot, told by its description that it beats the
// hand guns, buys it and plays the level through with it, with nothing else changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "backends/StandIns.h"
#include "cli/RunWords.h"
#include "content/SceneSight.h"
#include "content/levels/LevelFieldTable.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelWeaponPad.h"
#include "content/levels/LevelWeaponTuning.h"
#include "content/levels/weapons/HeroParts.h"
#include "content/levels/weapons/VoxelBody.h"
#include "content/levels/weapons/WeaponKinds.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Time.h"
#include "game/bot/Bot.h"
#include "game/bot/RunWatch.h"
#include "game/level/GameManager.h"
#include "game/pixels/ItemsUnlock.h"
#include "game/player/HeroBody.h"
#include "game/player/PlayerController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/PadWeapon.h"
#include "game/weapons/ShootController.h"
#include "tests/support/GameplayTest.h"

using engine::GameObject;
using engine::Vec3;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// A gun that fires two bullets a shot, spread a little to each side of its target.
class BlasterController final : public PadWeapon {
public:
    /// Shots fired so far (each of two bullets).
    int shots = 0;

protected:
    MySound::Sound ShotSound() const override { return MySound::Fire; }
    void Shoot(Vec3 target) override {
        const Vec3 from = playerGunPos->position();
        const Vec3 ahead = engine::Math::Normalized(Vec3(target.x - from.x, 0.f, target.z - from.z));
        const Vec3 side(ahead.z, 0.f, -ahead.x);
        for (float spread : {-0.15f, 0.15f})
            BulletController::Shoot(bullets.Get(), from, target, ahead + side * spread);
        ++shots;
    }
};

constexpr engine::Color Orange{1.f, 0.5f, 0.1f, 1.f};

/// The blaster: a person in an orange shirt with a short wide gun, carried in both hands.
struct BlasterWeapon {
    static constexpr Hero::WeaponType Id{7};
    static constexpr std::string_view Name = "Blaster";
    static constexpr BotWeapon Bot{.rank = 3, .beatsBosses = true};
    static constexpr WeaponModelBox PadModel[] = {{{0.f, 0.f, 0.f}, {0.5f, 0.3f, 0.6f}, Orange}};
    static constexpr LevelField TuningField = LevelField("blaster").Means("The blaster of a `\"Blaster\"` pad.");

    static void BuildBody(HeroBuild& build) {
        VoxelBody::CarriedBody(
            build, Id, "BlasterCharacter",
            {{1.f, 0.8f, 0.62f, 1.f}, Orange, {0.2f, 0.2f, 0.2f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}},
            {{"BlasterShootIdle", "BlasterIdle"},
             {"BlasterShootRun", "BlasterRun"},
             {"BlasterShootBack", "BlasterRunBack"}},
            1.f, "BlasterStack", [](const VoxelBody::Skeleton& s) {
                GameObject& gun = VoxelBody::Box("Blaster", *s.spine, {0.f, 0.3f, 0.35f}, {0.4f, 0.2f, 0.5f}, Orange);
                VoxelBody::Node("BlasterMuzzle", gun.transform(), {0.f, 0.f, 0.3f});
            });
    }

    static void Arm(GameObject& hero, ShootController& shoot) {
        if (auto* blaster =
                HeroParts::AddBodyWeapon<BlasterController>(hero, Id, "BlasterCharacter", "Blaster", "BlasterMuzzle"))
            shoot.weapons.emplace_back(blaster);
    }
};

/// A level on one piece of ground, 10 x 40 units from z = 0: a pile of 16 pixels at the start, then
/// `pad`, then `rest`.
std::string LevelWith(const std::string& pad, const std::string& rest = "", const std::string& top = "") {
    return R"({"format": 1, "hero": {"position": [0, 0, 1]}, "finish": {"position": [0, 1, 38]}, )" + top +
           R"("elements": [{"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]}, )"
           R"({"kind": "pixelGroup", "id": "pile", "position": [0, 0.25, 5], "grid": [4, 4], "spacing": 0.8}, )" +
           pad + rest + "]}";
}

const std::string BlasterPad = R"({"kind": "weaponPad", "id": "blasterPad", "position": [2.5, 0, 12], )"
                               R"("weaponType": "Blaster", "price": 2})";

class WeaponKindsTest : public testsupport::GameplayTest {
protected:
    WeaponKindsTest() { registered = WeaponKinds::Instance().Register<BlasterWeapon>(); }
    ~WeaponKindsTest() override { WeaponKinds::Instance().Remove(BlasterWeapon::Id); }

    bool registered = false;
};

TEST_F(WeaponKindsTest, AWeaponATestRegistersIsReadWrittenBackCheckedAndDescribed) {
    ASSERT_TRUE(registered);
    EXPECT_FALSE(WeaponKinds::Instance().Register<BlasterWeapon>()) << "a number and a name are taken once";
    EXPECT_EQ(RunWords::Weapon(BlasterWeapon::Id), "Blaster") << "as a trace names it";
    const LevelFile file =
        LevelFile::Parse(LevelWith(BlasterPad, "", R"("weapons": {"blaster": {"gunRange": 4}}, )"), "Blasters.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    const std::vector<LevelWeaponPad>& pads = file.level().elements.Of<LevelWeaponPad>();
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads.front().weaponType, BlasterWeapon::Id);
    const auto* tuning = file.level().weapons.Of<LevelWeaponTuning>(BlasterWeapon::Id);
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->gunRange, 4.f);
    EXPECT_EQ(file.WarningLines(), std::vector<std::string>{}) << "4 units: within the bullets' 5";

    const std::string written = LevelFile::Write(file.level());
    EXPECT_THAT(written, HasSubstr(R"("weaponType": "Blaster")"));
    EXPECT_THAT(written, HasSubstr(R"("weapons": {"blaster": {"gunRange": 4}})"));
    const LevelFile again = LevelFile::Parse(written, "Blasters.json");
    EXPECT_THAT(again.ProblemLines(), IsEmpty());
    EXPECT_TRUE(again.level() == file.level()) << written;

    // Its problems and its warnings are the ones every weapon has.
    const std::string F = "Blasters.json: ";
    EXPECT_THAT(
        LevelFile::Parse(LevelWith(R"({"kind": "weaponPad", "position": [2.5, 0, 12], "weaponType": "Blastr"})"),
                         "Blasters.json")
            .ProblemLines(),
        testing::ElementsAre(F + R"(elements[2].weaponType: must be "Rocket", "MachineGun", "Tank" or )"
                                 R"("Blaster", got "Blastr")"));
    EXPECT_THAT(
        LevelFile::Parse(LevelWith(BlasterPad, "", R"("weapons": {"blaster": {"gunRange": 6}}, )"), "Blasters.json")
            .WarningLines(),
        testing::ElementsAre(HasSubstr("weapons.blaster.gunRange: warning: reaches 6 units")));

    // The guide lists it with the pads' weapons and with the level's weapons.
    const LevelKind* pad = LevelKinds::Instance().Find("weaponPad");
    ASSERT_NE(pad, nullptr);
    EXPECT_THAT(pad->FieldTable(), HasSubstr(R"(`"Tank"` or `"Blaster"`.)"));
    EXPECT_THAT(LevelFieldTable::Of<LevelWeapons>(),
                HasSubstr("| `blaster` | object | | The blaster of a `\"Blaster\"` pad. |"));
}

// The level's tuning reaches the blaster as the hero wakes. The bot only knows the blaster from its
// description: it ranks above the hand guns, so the pad is worth its price.
TEST_F(WeaponKindsTest, ThePadSellsItTheHeroFiresItAndTheBotBuysItAndPlaysThrough) {
    ASSERT_TRUE(registered);
    EXPECT_EQ(SceneSight::Known(BlasterWeapon::Id).rank, 3);
    const LevelFile file = LevelFile::Parse(
        LevelWith(BlasterPad, R"(, {"kind": "enemy", "id": "grunt", "position": [0, 0, 26], "health": 3})",
                  R"("weapons": {"blaster": {"reloadTime": 0.25}}, )"),
        "Blasters.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    GameManager* flow = PlayLevel(&file, "Blasters");
    ASSERT_NE(flow, nullptr);

    // The hero has its body, off until he pays, and the pad shows its model.
    PlayerController* hero = PlayerController::Instance();
    ASSERT_NE(hero, nullptr);
    const HeroBody* body = hero->BodyOf(BlasterWeapon::Id);
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->character->activeSelf());
    EXPECT_THAT(hero->characters, Contains(body->character));
    auto* blaster =
        HeroParts::Find(hero->transform(), "BlasterCharacter")->gameObject().GetComponent<BlasterController>();
    ASSERT_NE(blaster, nullptr);
    EXPECT_EQ(ShootController::Instance()->PartOf(BlasterWeapon::Id), blaster);
    EXPECT_TRUE(blaster->bullets) << "fires into the scene's bullets";
    EXPECT_EQ(blaster->reloadTime, 0.25f) << "as the level tunes it";
    EXPECT_EQ(blaster->gunRange, 3.f);
    engine::Transform* padObject = flow->levelInstance->transform().Find("blasterPad");
    ASSERT_NE(padObject, nullptr);
    auto* offer = padObject->gameObject().GetComponent<ItemsUnlock>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->weaponType, BlasterWeapon::Id);
    const engine::Transform* model = padObject->Find("item");
    ASSERT_TRUE(model && model->childCount() == 1);
    EXPECT_EQ(model->GetChild(0).gameObject().GetComponent<engine::Primitive>()->color, Orange);

    SceneSight sight;
    Bot bot(sight);
    RunWatch watch;
    bool held = false;
    while (engine::Time::frameCount() < 60 * 60 && watch.outcome() == RunWatch::Outcome::None) {
        backends::StandIns::WaitUntilIdle();
        bot.Tick();
        Step();
        watch.Observe();
        held = held || hero->weaponType == BlasterWeapon::Id;
    }
    EXPECT_EQ(watch.outcome(), RunWatch::Outcome::Completed);
    EXPECT_LE(offer->unlockRequire, 0) << "the bot paid the pad";
    EXPECT_TRUE(held) << "the hero turned into the blaster";
    EXPECT_EQ(hero->weaponType, BlasterWeapon::Id) << "and kept it";
    EXPECT_TRUE(body->character->activeSelf());
    EXPECT_EQ(watch.kills(), 1);
    EXPECT_GE(blaster->shots, 2) << "three hits of two bullets a shot";
    std::vector<std::string> triggers;
    for (const auto& record : body->animator->triggerHistory()) triggers.push_back(record.name);
    EXPECT_THAT(triggers, Contains(testing::StartsWith("BlasterShoot"))) << "its own triggers while it fires";
}

}  // namespace
