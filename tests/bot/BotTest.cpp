// The autoplay bot's parts: the footprints it aims at, its finger on a real floating joystick, its
// choice of goals on a baked level (the guide's example, Level 3), and how it keeps clear of enemies.
#include <gtest/gtest.h>

#include <string>

#include "content/SceneSight.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelWeaponPad.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/NavMeshObstacle.h"
#include "engine/RectTransform.h"
#include "game/bot/BotArea.h"
#include "game/bot/BotDanger.h"
#include "game/bot/BotPlan.h"
#include "game/bot/BotSteering.h"
#include "game/bot/BotView.h"
#include "game/level/Hero.h"
#include "game/level/LevelController.h"
#include "game/player/FloatingJoystick.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameFolders.h"

using engine::Vec2;
using engine::Vec3;
using Kind = BotGoal::Kind;
using WeaponType = Hero::WeaponType;

namespace {

// Hand-made ids for the views, not those of objects in the scene. The second field is fixed at 1,
// so the number alone tells them apart: pixels take 1 to 3, enemies 50 and 51, the pad 700, the
// bridge 800 and the finish 900. A goal's id therefore shows what was picked.
engine::ObjectId Id(std::uint32_t n) { return engine::ObjectId{n, 1}; }

// Box takes full sizes, so the strip reaches 5 along its own X and 0.5 along its own Z. At (8,
// 4.5) the point lies 3 past one edge and 4 past the other, hence a distance of 5. At yaw 90 the
// extents swap: (4.9, 0) is 4.9 - 0.5 = 4.4 away.
TEST(BotArea, CoversWhatLiesOnItsTurnedFootprint) {
    struct Case {
        float yaw;
        Vec3 point;
        float margin;
        bool covered;
        float distance;
    };
    // A strip 10 wide (own X) and 1 deep (own Z) at the origin.
    for (const Case c :
         {Case{0.f, {4.9f, 0.f, 0.4f}, 0.f, true, 0.f}, Case{0.f, {0.f, 5.f, 0.6f}, 0.f, false, 0.1f},
          Case{0.f, {0.f, 0.f, 0.9f}, 0.45f, true, 0.4f}, Case{90.f, {0.4f, 0.f, 4.9f}, 0.f, true, 0.f},
          Case{90.f, {4.9f, 0.f, 0.f}, 0.f, false, 4.4f}, Case{0.f, {8.f, 0.f, 4.5f}, 0.f, false, 5.f}}) {
        const BotArea strip = BotArea::Box(Vec3(0.f), Vec3(10.f, 1.f, 1.f), c.yaw);
        EXPECT_EQ(strip.Covers(c.point, c.margin), c.covered) << c.yaw << " " << c.point.x << "," << c.point.z;
        // DistanceTo takes no margin and measures from the bare footprint. The point at z 0.9 is
        // covered with a margin of 0.45, yet its distance is still 0.9 - 0.5 = 0.4.
        EXPECT_NEAR(strip.DistanceTo(c.point), c.distance, 1e-4f) << c.yaw << " " << c.point.x << "," << c.point.z;
    }
}

// --- the finger on the joystick ---

/// A floating joystick over the whole screen, as the gameplay scene lays it out, polled every frame.
class BotSteeringTest : public testsupport::EngineTest {
protected:
    BotSteeringTest() {
        auto& hud = engine::GameObject::Create("HUD");
        hud.AddComponent<engine::Canvas>();
        auto& area = engine::RectTransform::Create("Joystick", &hud.transform());
        // Anchors at opposite corners with a zero sizeDelta stretch the touch area over its whole
        // parent; the ring below has both anchors in one corner, so its sizeDelta is its actual
        // size.
        area.anchorMin = Vec2(0.f);
        area.anchorMax = Vec2(1.f);
        area.sizeDelta = Vec2(0.f);
        auto& ring = engine::RectTransform::Create("Background", &area.transform());
        ring.anchorMin = ring.anchorMax = Vec2(0.f);
        ring.sizeDelta = Vec2(300.f);
        ring.gameObject().AddComponent<engine::Image>();
        auto& outer = engine::RectTransform::Create("OutSize", &ring.transform());
        outer.sizeDelta = Vec2(640.f);
        auto& knob = engine::RectTransform::Create("Handle", &ring.transform());
        knob.sizeDelta = Vec2(120.f);
        auto& joystick = area.gameObject().AddComponent<FloatingJoystick>();
        joystick.background = ring;
        joystick.handle = knob;
        joystick.outSizeImage = outer;
        stick = joystick;
        // The step comes after the joystick's references are assigned, so a test body starts with
        // a wired joystick that has already been through a frame.
        Step();
    }

    /// One frame as the game runs it: the bot moves its finger, the frame applies it, the owner polls.
    void Frame(Vec2 wish) {
        // The view outlives the frame, so the flag is cleared first; otherwise a ring seen earlier
        // could still count as shown after it has gone.
        view.ringShown = false;
        SceneSight::SeeRing(*stick, view);
        // Steering works from the ring as the previous frame left it, because Step and DoFrame
        // come afterwards. A fresh press therefore gives no direction yet; the wish takes effect
        // one frame later.
        steering.Steer(wish, view);
        Step();
        stick->DoFrame();
    }

    engine::Ref<FloatingJoystick> stick;
    // Keeps the finger's state from frame to frame, so one test must use the same object
    // throughout.
    BotSteering steering;
    BotView view;
};

TEST_F(BotSteeringTest, TheFingerGivesTheWishedDirectionWhateverTheWish) {
    // The wishes follow one another under a single press, so this also covers changing direction
    // without lifting. Lengths differ on purpose: (-0.5, 0) must read as half deflection and (0,
    // -0.3) must not be lost as too small.
    for (const Vec2 wish : {Vec2(1.f, 0.f), Vec2(0.f, 1.f), Vec2(-0.5f, 0.f), Vec2(0.6f, -0.8f), Vec2(0.f, -0.3f)}) {
        SCOPED_TRACE(std::to_string(wish.x) + ", " + std::to_string(wish.y));
        // The very first frame is spent on the press that brings up the ring, so one frame per
        // wish would not be enough.
        for (int frame = 0; frame < 3; ++frame) Frame(wish);
        EXPECT_TRUE(steering.pressed());
        EXPECT_TRUE(stick->Touched());
        EXPECT_NEAR(stick->Direction().x, wish.x, 1e-3f);
        EXPECT_NEAR(stick->Direction().y, wish.y, 1e-3f);
    }
}

TEST_F(BotSteeringTest, PressesOnceNearTheMiddleAndLiftsTheFingerAfterStandingStill) {
    Frame(Vec2(1.f, 0.f));
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_EQ(engine::Input::pointerPosition(), BotSteering::PressPoint());
    EXPECT_EQ(stick->Direction(), Vec2(0.f)) << "the ring appears under the finger first";
    // The finger is already down, so this frame moves it; the wish of length 2 is cut to 1.
    Frame(Vec2(2.f, 0.f));
    EXPECT_NEAR(stick->Direction().x, 1.f, 1e-3f) << "a wish longer than one is full speed";

    // Standing still is done by bringing the finger back to a zero direction, not by lifting it.
    // That is why neither a down nor an up event may appear during these frames.
    for (int frame = 0; frame < BotSteering::ReleaseAfterFrames; ++frame) {
        Frame(Vec2(0.f));
        EXPECT_FALSE(engine::Input::GetPointerDown());
        EXPECT_FALSE(engine::Input::GetPointerUp());
        EXPECT_EQ(stick->Direction(), Vec2(0.f));
    }
    EXPECT_TRUE(stick->Touched()) << "a short stop keeps the finger down";
    // The lift is checked after two further frames, which leaves open in which of them it happens.
    Frame(Vec2(0.f));
    Frame(Vec2(0.f));
    EXPECT_FALSE(steering.pressed());
    EXPECT_FALSE(stick->Touched());
}

// --- choosing goals on the guide's example level ---

/// Level 3 built and baked; the views below are what the bot would see at chosen moments.
class BotPlanTest : public testsupport::EngineTest {
protected:
    // The level is real, so reachability comes from its baked mesh, while the view is filled by
    // hand from the level description. Tests can then change what the bot sees without moving
    // objects.
    BotPlanTest() {
        const LevelFile file = LevelFile::Read(testsupport::GameFolders::Resources() / "Levels" / "Level3.json");
        EXPECT_TRUE(file.ok());
        level = file.level();
        root = LevelBuilder::Build(level, nullptr, "Level3");
        // Baked with the bridge still unbuilt, so the ground beyond the gap starts out cut off.
        root->GetComponent<LevelController>()->BakeNavMesh();
        Step();
        view.present = true;
        view.hero = level.hero.position;
        view.hasFinish = true;
        view.finishId = Id(900);
        view.finish = BotArea::Box(level.finish.position, level.finish.size, 0.f);
        // The level needs at least one bridge here and one weapon pad below, since front() on an
        // empty list is undefined.
        const LevelBridge& gap = level.elements.Of<LevelBridge>().front();
        view.bridges.push_back({Id(800), BotArea::Box(gap.contact.position, gap.contact.size, 0.f), gap.van.position});
        const LevelWeaponPad& pad = level.elements.Of<LevelWeaponPad>().front();
        // The price comes from the level, but the 2 by 2 footprint and the machine gun on offer
        // are set here; the pad cases depend on that weapon.
        view.pads.push_back({Id(700), BotArea::Box(pad.position, Vec3(2.f, 1.f, 2.f), 0.f), pad.price,
                             SceneSight::Known(WeaponType::MachineGun)});
    }

    // Changes the view and the scene together, because the plan reads bridges from the one and
    // paths from the other. Switching the block off and stepping once opens the way without baking
    // again.
    void OpenTheGap() {
        view.bridges.front().built = true;
        view.builtBridges = 1;
        root->transform().Find("bridge")->Find("block")->gameObject().SetActive(false);
        Step();
    }

    LevelDescription level;
    engine::Ref<engine::GameObject> root;
    BotView view;
    BotPlan plan;
};

TEST_F(BotPlanTest, PicksUpTheNearestPixelFirst) {
    // The nearest pixel is listed second, so taking the first entry would fail.
    view.pixels = {{Id(1), {-3.f, 0.25f, 9.f}}, {Id(2), {0.5f, 0.25f, 3.f}}, {Id(3), {2.f, 0.25f, 25.f}}};
    const BotGoal goal = plan.Choose(view);
    EXPECT_EQ(goal.kind, Kind::Pixel);
    EXPECT_EQ(goal.id, Id(2));
    EXPECT_FALSE(plan.Reachable(Id(3), view.pixels[2].position, view)) << "beyond the gap";
}

TEST_F(BotPlanTest, PaysAPadThatBeatsItsWeaponOnlyWithACubeLeftForTheGap) {
    view.pixels = {{Id(1), {-3.f, 0.25f, 9.f}}};
    struct Case {
        int cubes;
        WeaponType weapon;
        Kind expected;
    };
    // Three cubes buy the pad and two do not, which fits a price of two with one cube held back
    // for the bridge. With five cubes money is no obstacle: a rocket is not improved on by a
    // machine gun, nor is a machine gun by its equal. The pixel gives the plan something to fall
    // back on.
    for (const Case c : {Case{3, WeaponType::Gun, Kind::Pad}, Case{2, WeaponType::Gun, Kind::Pixel},
                         Case{5, WeaponType::Rocket, Kind::Pixel}, Case{5, WeaponType::MachineGun, Kind::Pixel}}) {
        view.cubes = c.cubes;
        view.weapon = SceneSight::Known(c.weapon);
        EXPECT_EQ(plan.Choose(view).kind, c.expected) << c.cubes << " cubes, weapon " << static_cast<int>(c.weapon);
    }
}

TEST_F(BotPlanTest, BuildsTheBridgeWhenTheFinishIsCutOffThenRunsToTheFinish) {
    // Holding the pad's own weapon takes the pad out of the choice, leaving the bridge and the
    // finish.
    view.weapon = SceneSight::Known(WeaponType::MachineGun);
    view.cubes = 0;
    EXPECT_EQ(plan.Choose(view).kind, Kind::None) << "nothing to pay with, nothing to fight";
    view.cubes = 1;
    const BotGoal bridge = plan.Choose(view);
    EXPECT_EQ(bridge.kind, Kind::Bridge);
    EXPECT_EQ(bridge.id, Id(800));

    OpenTheGap();
    const BotGoal finish = plan.Choose(view);
    EXPECT_EQ(finish.kind, Kind::Finish);
    EXPECT_EQ(finish.position, level.finish.position);
}

TEST_F(BotPlanTest, LeavesTargetsNearABossItsWeaponCannotBeat) {
    OpenTheGap();
    view.pixels = {{Id(1), {2.f, 0.25f, 26.f}}};
    // The pixel is about 7.3 units from the boss (2 across, 7 along), so a target is refused well
    // before contact.
    view.enemies = {{Id(50), {0.f, 0.f, 33.f}, Vec3(0.f), 2.f, true}};
    EXPECT_EQ(plan.Choose(view).kind, Kind::None) << "pixel and finish lie near the boss";
    view.weapon = SceneSight::Known(WeaponType::MachineGun);
    EXPECT_EQ(plan.Choose(view).kind, Kind::Pixel);
    view.pixels.clear();
    EXPECT_EQ(plan.Choose(view).kind, Kind::Finish);
}

TEST_F(BotPlanTest, TheTankRamsTheNearestEnemy) {
    OpenTheGap();
    // From here the pixel is about 2.8 units away, the small enemy 3.6 and the boss 9. Choosing
    // the small enemy shows that the tank prefers ramming to a nearer pickup, and that distance
    // decides between enemies.
    view.hero = Vec3(0.f, 0.f, 24.f);
    view.weapon = SceneSight::Known(WeaponType::Tank);
    view.enemies = {{Id(50), {0.f, 0.f, 33.f}, Vec3(0.f), 2.f, true},
                    {Id(51), {-2.f, 0.f, 27.f}, Vec3(0.f), 1.f, false}};
    view.pixels = {{Id(1), {2.f, 0.25f, 22.f}}};
    const BotGoal goal = plan.Choose(view);
    EXPECT_EQ(goal.kind, Kind::Enemy);
    EXPECT_EQ(goal.id, Id(51));
}

TEST_F(BotPlanTest, AGoalGivenUpWaitsItsTurn) {
    view.pixels = {{Id(1), {0.f, 0.25f, 3.f}}, {Id(2), {0.f, 0.25f, 8.f}}};
    // The second argument is a moment on the view's clock, not a duration. The bound is exclusive:
    // at exactly 5.0 the nearer pixel can be chosen again.
    plan.Avoid(Id(1), 5.0);
    EXPECT_EQ(plan.Choose(view).id, Id(2));
    view.time = 5.0;
    EXPECT_EQ(plan.Choose(view).id, Id(1));
}

// --- keeping clear of enemies ---

class BotDangerTest : public BotPlanTest {
protected:
    // Builds on the plan fixture because backing away needs the baked level to tell where walls
    // are.
    BotDangerTest() { view.hero = Vec3(0.f, 0.f, 8.f); }
    BotDanger danger;
};

TEST_F(BotDangerTest, BacksAwayFromAnEnemyThatComesTooClose) {
    // One unit ahead and closing at 3.5 units per second. A wish's y runs along world z, so a
    // negative y is a retreat from this enemy.
    view.enemies = {{Id(50), {0.f, 0.f, 9.f}, Vec3(0.f, 0.f, -3.5f), 1.f, false}};
    const Vec2 wish = danger.Adjust(view, Vec2(0.f, 1.f), false);
    EXPECT_TRUE(danger.evading());
    EXPECT_LT(wish.y, -0.5f) << "away from the enemy ahead";
}

TEST_F(BotDangerTest, WaitsForAnEnemyThatIsComingWhileInRange) {
    // Two units off instead of one: the bot holds its ground rather than retreating. Both the
    // approach and the wish to walk into it matter, as the sideways wish and the halted enemy
    // below pass unchanged.
    view.enemies = {{Id(50), {0.f, 0.f, 10.f}, Vec3(0.f, 0.f, -3.5f), 1.f, false}};
    EXPECT_EQ(danger.Adjust(view, Vec2(0.f, 1.f), false), Vec2(0.f));
    EXPECT_FALSE(danger.evading());
    EXPECT_EQ(danger.Adjust(view, Vec2(1.f, 0.f), false), Vec2(1.f, 0.f)) << "walking past it is fine";
    view.enemies.front().velocity = Vec3(0.f);
    EXPECT_EQ(danger.Adjust(view, Vec2(0.f, 1.f), false), Vec2(0.f, 1.f)) << "one standing still is walked up to";
}

TEST_F(BotDangerTest, RunsFromABossItCannotBeatAndTheTankKeepsItsCourse) {
    // Six units away, where an ordinary enemy would not yet be fled from at two, the boss already
    // causes a retreat because the weapon cannot beat it.
    view.enemies = {{Id(50), {0.f, 0.f, 14.f}, Vec3(0.f, 0.f, -3.5f), 2.f, true}};
    const Vec2 wish = danger.Adjust(view, Vec2(0.f, 1.f), false);
    EXPECT_TRUE(danger.evading());
    EXPECT_LT(wish.y, -0.5f);
    view.weapon = SceneSight::Known(WeaponType::MachineGun);
    EXPECT_EQ(danger.Adjust(view, Vec2(0.f, 1.f), false), Vec2(0.f, 1.f)) << "six units off, out of its reach";
    view.weapon = SceneSight::Known(WeaponType::Tank);
    // Half a unit from the boss, closer than the distance that makes the bot evade on foot, the
    // wish still comes back unchanged with the last argument true.
    view.enemies.front().position = Vec3(0.f, 0.f, 8.5f);
    EXPECT_EQ(danger.Adjust(view, Vec2(0.f, 1.f), true), Vec2(0.f, 1.f));
}

TEST_F(BotDangerTest, BacksAwayAlongTheWallRatherThanIntoIt) {
    // Cornered against the left wall by an enemy coming from the right.
    view.hero = Vec3(-4.3f, 0.f, 8.f);
    // Straight away from this enemy is further towards negative x, into the wall, so the escape
    // has to turn along z.
    view.enemies = {{Id(50), {-3.3f, 0.f, 8.f}, Vec3(-3.5f, 0.f, 0.f), 1.f, false}};
    const Vec2 wish = danger.Adjust(view, Vec2(1.f, 0.f), false);
    EXPECT_TRUE(danger.evading());
    // The absolute value accepts either direction along the wall.
    EXPECT_GT(std::abs(wish.y), 0.5f) << "along the wall, not into it: " << wish.x << ", " << wish.y;
}

}  // namespace
