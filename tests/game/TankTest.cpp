// Tank mode: its fifteen seconds ending through the hero's TankExpired (and fifteen again for a second
// pad in the same level), pairs of bullets along the two barrels every reload, the turret swinging to
// its target and snapping back without one, the body following the joystick and keeping its heading
// once it is released, and the enemy crushed on contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "game/player/HeroBody.h"
#include "game/player/Joystick.h"
#include "game/player/TankController.h"
#include "tests/game/CombatFixture.h"

namespace {

using combat::Weapon;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

/// A joystick whose input the test sets; polled like the real one.
class ScriptedStick : public Joystick {
public:
    Vec2 next{0.f};
    int polls = 0;
    void DoFrame() override {
        ++polls;
        input = next;
    }
};

GameObject& Node(const char* name, engine::Transform& parent, Vec3 local) {
    GameObject& node = GameObject::Create(name);
    node.transform().SetParent(&parent, false);
    node.transform().SetLocalPosition(local);
    return node;
}

class TankTest : public combat::CombatTest {
protected:
    /// The hero as a tank that took over from the hand guns: a hull carrying a turret with the tank
    /// controller. Its barrels point along the turret's -Z from muzzles 0.4 apart, as the content builds
    /// them, since the controller swings the turret's forward away from its target.
    TankTest() {
        Play(Vec3(0.f, 0.f, -30.f));
        GameObject& guns = GameObject::Create("GunCharacter");
        GameObject& body = GameObject::Create("TankCharacter");
        GameObject& turret = Node("TopTank", body.transform(), Vec3(0.f, 1.f, 0.f));
        tank = turret.AddComponent<TankController>();
        tank->tankCharacter = body;
        tank->topTank = turret;
        tank->playerController = hero();
        tank->joystick = GameObject::Create("Joystick").AddComponent<ScriptedStick>();
        tank->leftGunPos = Node("LeftGunPos", turret.transform(), Vec3(-0.2f, 0.f, -1.f)).transform();
        tank->leftTargetPos = Node("LeftTargetPos", turret.transform(), Vec3(-0.2f, 0.f, -3.f)).transform();
        tank->rightGunPos = Node("RightGunPos", turret.transform(), Vec3(0.2f, 0.f, -1.f)).transform();
        tank->rightTargetPos = Node("RightTargetPos", turret.transform(), Vec3(0.2f, 0.f, -3.f)).transform();
        tank->bullets = bulletParent();
        hero().bodies = {{.weaponType = Weapon::Gun, .character = guns},
                         {.weaponType = Weapon::Tank, .style = HeroBody::Style::Vehicle, .character = body}};
        shoot().weapons.emplace_back(*tank);
        gunsRef = guns;
        hero().lastActiveCharacter = guns;
        hero().lastWeaponType = Weapon::Gun;
        hero().weaponType = Weapon::Tank;
        guns.SetActive(false);
    }

    ScriptedStick& stick() { return static_cast<ScriptedStick&>(*tank->joystick); }
    engine::Transform& body() { return tank->tankCharacter->transform(); }

    /// The hand guns' body and the tank's.
    Ref<GameObject> Guns() { return gunsRef; }
    Ref<GameObject> TankBody() { return tank->tankCharacter; }

    Ref<TankController> tank;
    Ref<GameObject> gunsRef;
};

TEST_F(TankTest, TankModeEndsAfterFifteenSecondsOfActiveFramesThroughTankExpired) {
    const GameObject& body = *TankBody();
    // Switched off for a while: the clock only runs while the tank is on.
    body.transform().gameObject().SetActive(false);
    StepSeconds(5.0);
    body.transform().gameObject().SetActive(true);
    int frames = 0;
    while (body.activeSelf() && frames < 2000) {
        Step();
        ++frames;
    }
    // 15 s is 900 frames; the first frame below zero ends it.
    EXPECT_EQ(frames, 901);
    EXPECT_LT(tank->aliveTime, 0.f);
    EXPECT_FALSE(body.activeSelf());
    EXPECT_TRUE(Guns()->activeSelf());
    EXPECT_EQ(hero().weaponType, Weapon::Gun);
}

TEST_F(TankTest, ASecondTankPadPaidInTheSameLevelGivesItsFullFifteenSecondsAgain) {
    GameObject& body = *TankBody();
    hero().characters = {Guns(), TankBody()};
    body.SetActive(false);
    Guns()->SetActive(true);
    hero().weaponType = Weapon::Gun;
    // Frames from a paid pad (the call it makes of the hero) until the tank switches itself off.
    auto framesOfTankMode = [&] {
        hero().UnlockItem(Weapon::Tank);
        EXPECT_TRUE(body.activeSelf());
        EXPECT_EQ(hero().weaponType, Weapon::Tank);
        int frames = 0;
        while (body.activeSelf() && frames < 2000) {
            Step();
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(framesOfTankMode(), 901) << "the first pad";
    EXPECT_EQ(hero().weaponType, Weapon::Gun);
    StepSeconds(2.0);
    EXPECT_EQ(framesOfTankMode(), 901) << "the second pad, no reload between them";
    EXPECT_EQ(hero().weaponType, Weapon::Gun);
    EXPECT_TRUE(Guns()->activeSelf());
}

TEST_F(TankTest, FiresAPairAlongTheBarrelsEveryReloadWhileAnEnemyIsInRangeOfTheLeftMuzzle) {
    // 2.9 above the left muzzle at (-0.2, 1, -1): in range, clear of the level shots.
    Sturdy(AddEnemy(Vec3(-0.2f, 3.9f, -1.f)));
    TakeSounds();
    std::vector<long long> pairs;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = FlyingBullets();
        Step();
        const auto sounds = TakeSounds();
        if (sounds.empty()) continue;
        // One sound per pair, and nothing is hit.
        EXPECT_EQ(sounds, std::vector<std::string>{"fire"});
        EXPECT_EQ(FlyingBullets() - before, 2);
        pairs.push_back(engine::Time::frameCount());
        EXPECT_EQ(tank->loadedTime, 0.f);
    }
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1] - pairs[0], 18);
    EXPECT_EQ(pairs[2] - pairs[1], 18);
    EXPECT_TRUE(tank->IsShooting);
}

TEST_F(TankTest, BulletsLookAtTheEnemyButFlyAlongTheirBarrels) {
    const Vec3 enemyAt(1.f, 1.f, -2.f);
    Sturdy(AddEnemy(enemyAt));
    tank->loadedTime = tank->reloadTime;
    Step();
    // The turret has swung a little before it fired: the barrels as they stand now.
    const Vec3 left = tank->leftGunPos->position();
    const Vec3 right = tank->rightGunPos->position();
    const Vec3 leftLine = engine::Math::Normalized(tank->leftTargetPos->position() - left);
    const Vec3 rightLine = engine::Math::Normalized(tank->rightTargetPos->position() - right);
    std::vector<GameObject*> fired;
    for (const auto& b : pool().PooledBullets)
        if (b && b->activeSelf()) fired.push_back(b.Get());
    ASSERT_EQ(fired.size(), 2u);
    ExpectNear(fired[0]->transform().position(), left, "left muzzle");
    ExpectNear(fired[1]->transform().position(), right, "right muzzle");
    ExpectNear(fired[0]->transform().forward(), engine::Math::Normalized(enemyAt - left), "left looks at the enemy");
    Step(10);
    ExpectNear(engine::Math::Normalized(fired[0]->transform().position() - left), leftLine, "left line");
    ExpectNear(engine::Math::Normalized(fired[1]->transform().position() - right), rightLine, "right line");
}

TEST_F(TankTest, TheTurretSwingsAwayFromItsTargetAndSnapsBackWithoutOne) {
    EnemyNavMesh& enemy = Sturdy(AddEnemy(Vec3(2.f, 1.f, 0.5f)));
    engine::Transform& turret = tank->transform();
    const Vec3 start = turret.forward();
    Step();
    // f + (g - f) x c with g the ground direction from the enemy to the turret and c = 5 / 60.
    const Vec3 o = turret.position();
    const Vec3 g(-(2.f - o.x), 0.f, -(0.5f - o.z));
    ExpectNear(turret.forward(), engine::Math::Normalized(start + (g - start) * (5.f / 60.f)));
    Step(90);
    EXPECT_TRUE(tank->IsShooting);
    EXPECT_GT(glm::dot(turret.forward(), engine::Math::Normalized(g)), 0.999f);
    // The enemy leaves the range: the turret's local rotation is reset in that very frame.
    enemy.transform().SetPosition(Vec3(10.f, 1.f, 1.f));
    Step();
    EXPECT_FALSE(tank->IsShooting);
    ExpectNear(turret.localRotation() * Vec3(0.f, 0.f, 1.f), Vec3(0.f, 0.f, 1.f));
}

TEST_F(TankTest, TheBodyTurnsTowardsTheJoystickAndKeepsItsHeadingOnceReleased) {
    stick().next = Vec2(1.f, 0.f);
    Step();
    const engine::Quat expected =
        engine::Math::Lerp(engine::Math::Identity(), engine::Math::LookRotation(Vec3(1.f, 0.f, 0.f)), 5.f / 60.f);
    EXPECT_LT(engine::Math::Angle(body().rotation(), expected), 0.01f);
    StepSeconds(2.0);
    ExpectNear(body().forward(), Vec3(1.f, 0.f, 0.f));
    EXPECT_GT(stick().polls, 100);
    stick().next = Vec2(0.f);
    StepSeconds(1.0);
    ExpectNear(body().forward(), Vec3(1.f, 0.f, 0.f));
}

TEST_F(TankTest, AnEnemyReachingTheTankIsCrushedAndTheLevelGoesOn) {
    TankBody()->SetActive(true);
    Play(Vec3(0.f), combat::State::S1Playing);
    EnemyNavMesh& enemy = AddEnemy(Vec3(0.3f, 0.f, 0.f));
    enemy.pixelPerEnemy = 5;
    const Ref<EnemyNavMesh> ref(enemy);
    Step();
    EXPECT_TRUE(ref.IsNone());
    EXPECT_EQ(failures(), 0);
    EXPECT_EQ(DroppedPixels(), 5);
    EXPECT_TRUE(shoot().enemies.empty());
}

}  // namespace
