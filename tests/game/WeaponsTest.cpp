// Targeting and the weapons: the enemy list (registration order, removal), the nearest-enemy rule with
// its exact range boundary and first-registered tie, the hand guns (firing the frame an enemy comes in
// range, the gliding aim point, IsShooting through the reload, the pause), the rocket launcher and the
// machine gun, the rocket's area damage, EnemyTarget, and the damaging volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "game/level/LevelController.h"
#include "game/player/TankController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/RocketController.h"
#include "game/weapons/RocketDame.h"
#include "tests/game/CombatFixture.h"

namespace {

using combat::State;
using combat::Weapon;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using CharacterState = EnemiesController::CharacterState;

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

Transform& Node(const char* name, Vec3 at) {
    GameObject& node = GameObject::Create(name);
    node.transform().SetPosition(at);
    return node.transform();
}

class WeaponsTest : public combat::CombatTest {
public:
    // Public: the weapon rigs below make their weapons through these.
    /// A hand gun whose reference point and muzzle stand at the origin, resting its aim at (0, 0, 1).
    GunController& Gun() {
        auto& gun = GameObject::Create("Gun").AddComponent<GunController>();
        gun.playerGunPos = Node("GunShoulder", Vec3(0.f));
        gun.gunPos = Node("GunMuzzle", Vec3(0.f));
        gun.targetFake = Node("TargetFake", Vec3(0.f, 0.f, 1.f));
        gun.targetPos = Node("Target", Vec3(0.f, 0.f, 1.f));
        gun.bullets = bulletParent();
        shoot().weapons.emplace_back(gun);
        return gun;
    }

    template <class W>
    W& BodyWeapon() {
        auto& weapon = GameObject::Create("Weapon").AddComponent<W>();
        weapon.playerGunPos = Node("Muzzle", Vec3(0.f));
        weapon.player = Node("Model", Vec3(0.f, 0.f, -1.f));
        weapon.bullets = bulletParent();
        return weapon;
    }

    TankController& Tank() {
        auto& tank = GameObject::Create("Turret").AddComponent<TankController>();
        tank.leftGunPos = Node("LeftGunPos", Vec3(0.f));
        tank.leftTargetPos = Node("LeftTargetPos", Vec3(0.f, 0.f, 2.f));
        tank.rightGunPos = Node("RightGunPos", Vec3(0.4f, 0.f, 0.f));
        tank.rightTargetPos = Node("RightTargetPos", Vec3(0.4f, 0.f, 2.f));
        tank.bullets = bulletParent();
        return tank;
    }

protected:
    template <class W>
    void CheckBodyWeapon(const char* sound);

    /// The bullet fired this frame: flying, still at `muzzle` (its flight begins next frame).
    GameObject* BulletAt(Vec3 muzzle) {
        for (const auto& bullet : pool().PooledBullets)
            if (bullet && bullet->activeInHierarchy() &&
                engine::Math::Approximately(bullet->transform().position(), muzzle))
                return bullet.Get();
        return nullptr;
    }
};

// --- the list ----------------------------------------------------------------------------------

TEST_F(WeaponsTest, StartGameRegistersEnemiesThenBossesInChildOrderWithoutClearing) {
    auto& level = GameObject::Create("Level").AddComponent<LevelController>();
    Transform& enemies = Node("enemies", Vec3(0.f));
    Transform& bosses = Node("boss", Vec3(0.f));
    enemies.SetParent(&level.transform());
    bosses.SetParent(&level.transform());
    level.enemiesTransform = enemies;
    level.bossTransform = bosses;
    std::vector<Ref<Transform>> expected;
    // Bosses made first, so that creation order and child order differ from registration order.
    for (Transform* group : {&bosses, &enemies, &bosses, &enemies}) Node("child", Vec3(0.f)).SetParent(group);
    for (Transform* group : {&enemies, &bosses})
        for (int i = 0; i < group->childCount(); ++i) expected.emplace_back(group->GetChild(i));
    Transform& sub = Node("grandchild", Vec3(0.f));
    sub.SetParent(&enemies.GetChild(0));

    shoot().StartGame();
    EXPECT_EQ(shoot().enemies, expected);
    shoot().StartGame();
    ASSERT_EQ(shoot().enemies.size(), 8u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), shoot().enemies.begin() + 4));
}

TEST_F(WeaponsTest, DestroyEnemyRemovesTheFirstOccurrenceAndIgnoresTheUnlisted) {
    Transform& a = Node("a", Vec3(0.f));
    Transform& b = Node("b", Vec3(0.f));
    Transform& stranger = Node("c", Vec3(0.f));
    shoot().enemies = {a, b, a};
    shoot().DestroyEnemy(a);
    EXPECT_EQ(shoot().enemies, (std::vector<Ref<Transform>>{b, a}));
    shoot().DestroyEnemy(stranger);
    EXPECT_EQ(shoot().enemies.size(), 2u);
}

// --- the nearest-enemy rule, as every weapon applies it --------------------------------------------

struct WeaponRig {
    const char* name;
    /// Makes the weapon with its reference point at the origin; its target search runs once it is ready.
    std::function<engine::Behaviour&(WeaponsTest&)> make;
    /// Whether the weapon's last search found an enemy.
    std::function<bool(engine::Behaviour&)> shooting;
    /// +1 when the weapon turned to the enemy at +X, -1 at -X.
    std::function<float(engine::Behaviour&)> side;
};

std::vector<WeaponRig> Rigs() {
    return {
        {"hand gun", [](WeaponsTest& t) -> engine::Behaviour& { return t.Gun(); },
         [](engine::Behaviour& w) { return static_cast<GunController&>(w).IsShooting; },
         [](engine::Behaviour& w) {
             return std::copysign(1.f, static_cast<GunController&>(w).targetPos->position().x);
         }},
        {"rocket launcher", [](WeaponsTest& t) -> engine::Behaviour& { return t.BodyWeapon<RocketController>(); },
         [](engine::Behaviour& w) { return static_cast<RocketController&>(w).IsShooting; },
         [](engine::Behaviour& w) { return std::copysign(1.f, static_cast<RocketController&>(w).EnemyPos().x); }},
        {"machine gun", [](WeaponsTest& t) -> engine::Behaviour& { return t.BodyWeapon<MachineGunController>(); },
         [](engine::Behaviour& w) { return static_cast<MachineGunController&>(w).IsShooting; },
         [](engine::Behaviour& w) { return std::copysign(1.f, static_cast<MachineGunController&>(w).EnemyPos().x); }},
        // The turret's forward swings towards the direction from the enemy to the tank.
        {"tank", [](WeaponsTest& t) -> engine::Behaviour& { return t.Tank(); },
         [](engine::Behaviour& w) { return static_cast<TankController&>(w).IsShooting; },
         [](engine::Behaviour& w) { return -std::copysign(1.f, w.transform().forward().x); }},
    };
}

struct RangeCase {
    const char* name;
    std::vector<Vec3> enemies;
    bool targeted;
    /// Side of the enemy engaged, when targeted.
    float side;
};

TEST_F(WeaponsTest, EveryWeaponTargetsOnlyStrictlyInsideItsRangeAndTheFirstRegisteredOnATie) {
    const float hair = std::nextafter(3.f, 0.f);
    const std::vector<RangeCase> cases = {
        {"exactly at the range", {{3.f, 0.f, 0.f}}, false, 0.f},
        {"a hair closer", {{hair, 0.f, 0.f}}, true, 1.f},
        {"above, a hair closer", {{0.f, hair, 0.f}, {-3.f, 0.f, 0.f}}, true, 0.f},
        {"tie, +X registered first", {{2.f, 0.f, 0.f}, {-2.f, 0.f, 0.f}}, true, 1.f},
        {"tie, -X registered first", {{-2.f, 0.f, 0.f}, {2.f, 0.f, 0.f}}, true, -1.f},
        {"nearer wins over earlier", {{2.5f, 0.f, 0.f}, {-2.f, 0.f, 0.f}}, true, -1.f},
    };
    for (const WeaponRig& rig : Rigs()) {
        for (const RangeCase& c : cases) {
            SCOPED_TRACE(std::string(rig.name) + ", " + c.name);
            Play(Vec3(0.f, 0.f, -20.f));
            std::vector<Ref<GameObject>> made;
            for (Vec3 at : c.enemies) made.emplace_back(AddEnemy(at, 100).gameObject());
            engine::Behaviour& weapon = rig.make(*this);
            const int before = FlyingBullets();
            StepSeconds(0.31);
            EXPECT_EQ(rig.shooting(weapon), c.targeted);
            EXPECT_EQ(FlyingBullets() > before, c.targeted);
            if (c.targeted && c.side != 0.f) {
                EXPECT_EQ(rig.side(weapon), c.side);
            }
            GameObject::Destroy(&weapon.gameObject());
            for (auto& e : made) GameObject::Destroy(e.Get());
            shoot().enemies.clear();
            std::erase_if(shoot().weapons,
                          [](const Ref<HeroWeapon>& part) { return !part || part->weaponType == Weapon::Gun; });
            StepSeconds(0.6);  // the bullets land
        }
    }
}

TEST_F(WeaponsTest, TheSearchMeasuresWorldPositionsOfEnemiesInTurnedAndScaledGroups) {
    Transform& east = Node("east", Vec3(10.f, 0.f, 0.f));
    east.SetEulerAngles(Vec3(0.f, 90.f, 0.f));
    Transform& west = Node("west", Vec3(-10.f, 0.f, 0.f));
    west.SetLocalScale(Vec3(2.f));
    // Interleaved, so that the walk changes groups at every step; locally they all look alike.
    std::vector<Transform*> made;
    for (Transform* group : {&east, &west, &east, &west}) {
        Transform& enemy = Node("enemy", Vec3(0.f));
        enemy.SetParent(group, false);
        enemy.SetLocalPosition(Vec3(0.f, 0.f, static_cast<float>(made.size() + 1)));
        shoot().enemies.emplace_back(enemy);
        made.push_back(&enemy);
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("enemy " + std::to_string(i));
        const Vec3 at = made[i]->position();
        EXPECT_EQ(ShootController::NearestEnemy(at + Vec3(0.f, 0.5f, 0.f), 1.f), made[i]);
    }
    EXPECT_EQ(ShootController::NearestEnemy(Vec3(0.f), 3.f), nullptr);
}

// --- hand guns -----------------------------------------------------------------------------------

TEST_F(WeaponsTest, AReadyGunFiresInTheVeryFrameAnEnemyEntersItsRange) {
    Play(Vec3(0.f, 0.f, -20.f));
    GunController& gun = Gun();
    EnemyNavMesh& enemy = AddEnemy(Vec3(6.f, 0.f, 0.f), 100);
    StepSeconds(1.0);
    EXPECT_FALSE(gun.IsShooting);
    EXPECT_EQ(FlyingBullets(), 0);
    TakeSounds();
    enemy.transform().SetPosition(Vec3(2.f, 0.f, 0.f));
    Step();
    EXPECT_TRUE(gun.IsShooting);
    EXPECT_EQ(FlyingBullets(), 1);
    EXPECT_EQ(gun.loadedTime, 0.f);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"fire"});
}

TEST_F(WeaponsTest, TheAimPointClosesAboutASixthOfTheGapPerShotAndShotsCome18FramesApart) {
    Play(Vec3(0.f, 0.f, -20.f));
    GunController& gun = Gun();
    gun.gunPos->SetPosition(Vec3(0.1f, 0.5f, 0.f));
    const Vec3 enemyAt(2.f, 0.f, 1.f);
    Sturdy(AddEnemy(enemyAt));
    std::vector<long long> shotFrames;
    float gap = engine::Math::Distance(gun.targetPos->position(), enemyAt);
    for (int frame = 0; frame < 80; ++frame) {
        const Vec3 aimBefore = gun.targetPos->position();
        Step();
        if (TakeSounds().empty()) continue;
        shotFrames.push_back(engine::Time::frameCount());
        const Vec3 aim = gun.targetPos->position();
        // A = P + (E - P) / 6: the aim glides along the line to the enemy.
        ExpectNear(aim, aimBefore + (enemyAt - aimBefore) / 6.f, "aim point");
        const float newGap = engine::Math::Distance(aim, enemyAt);
        EXPECT_NEAR(newGap / gap, 5.f / 6.f, 1e-3f);
        gap = newGap;
        // The bullet starts at the muzzle looking at the aim point, and is fired towards it.
        GameObject* bullet = BulletAt(gun.gunPos->position());
        ASSERT_NE(bullet, nullptr);
        const Vec3 towards = engine::Math::Normalized(aim - gun.gunPos->position());
        ExpectNear(bullet->transform().forward(), towards, "bullet heading");
        // The aim point's up axis is the shot's direction, its forward the sideways axis.
        ExpectNear(gun.targetPos->up(), towards, "aim up");
        ExpectNear(gun.targetPos->forward(), engine::Math::Normalized(Vec3(-towards.z, 0.f, towards.x)), "aim side");
    }
    ASSERT_EQ(shotFrames.size(), 4u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 18);
}

TEST_F(WeaponsTest, IsShootingStaysTrueThroughTheReloadAfterTheLastTargetDies) {
    Play(Vec3(0.f, 0.f, -20.f));
    GunController& gun = Gun();
    gun.sign = -1.f;
    GunController& idle = Gun();
    idle.gunRange = 0.5f;
    EnemyNavMesh& enemy = AddEnemy(Vec3(0.f, 0.f, 2.f));
    while (TakeSounds().empty()) Step();
    EXPECT_TRUE(gun.IsShooting);
    EXPECT_FALSE(idle.IsShooting);
    enemy.OnDeath();
    int framesStillShooting = 0;
    for (; framesStillShooting < 30 && gun.IsShooting; ++framesStillShooting) {
        EXPECT_TRUE(shoot().IsShooting(Weapon::Gun));
        Step();
    }
    // The search after the 18-frame reload finds nothing: the flag drops, the aim goes back to rest.
    EXPECT_EQ(framesStillShooting, 18);
    EXPECT_FALSE(shoot().IsShooting(Weapon::Gun));
    ExpectNear(gun.targetPos->position(), gun.targetFake->position());
    // Resting straight ahead of its reference point, mirrored by its sign.
    ExpectNear(gun.targetPos->up(), Vec3(0.f, 0.f, 1.f));
    ExpectNear(gun.targetPos->forward(), Vec3(1.f, 0.f, 0.f));
}

TEST_F(WeaponsTest, TheHandGunsShootWhileAnyOfTheirGunsDoes) {
    EXPECT_FALSE(shoot().IsShooting(Weapon::Gun));
    GunController& left = Gun();
    GunController& right = Gun();
    EXPECT_FALSE(shoot().IsShooting(Weapon::Gun));
    right.IsShooting = true;
    EXPECT_TRUE(shoot().IsShooting(Weapon::Gun));
    right.IsShooting = false;
    left.IsShooting = true;
    EXPECT_TRUE(shoot().IsShooting(Weapon::Gun));
}

TEST_F(WeaponsTest, WhileTheGameIsPausedTheGunsNeitherGatherTimeNorFire) {
    Play(Vec3(0.f, 0.f, -20.f), State::S2GamePause);
    GunController& gun = Gun();
    gun.IsShooting = true;
    AddEnemy(Vec3(0.f, 0.f, 2.f));
    StepSeconds(1.0);
    EXPECT_EQ(gun.loadedTime, 0.f);
    EXPECT_EQ(FlyingBullets(), 0);
    EXPECT_TRUE(gun.IsShooting);
    flow().gameState = State::S3ChangeWeapon;  // treated like play
    StepSeconds(0.31);
    EXPECT_EQ(FlyingBullets(), 1);
}

// --- rocket launcher and machine gun --------------------------------------------------------------

template <class W>
void WeaponsTest::CheckBodyWeapon(const char* sound) {
    Play(Vec3(0.f, 0.f, -20.f));
    EnemyNavMesh& enemy = Sturdy(AddEnemy(Vec3(1.f, -1.f, 2.f)));
    W& weapon = BodyWeapon<W>();
    TakeSounds();
    const Vec3 target = enemy.transform().position();
    int shots = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Hits on the target sound too: a shot is a frame with the weapon's own sound.
        const auto sounds = TakeSounds();
        if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) continue;
        ++shots;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), sound), 1);
        EXPECT_TRUE(weapon.IsShooting);
        GameObject* bullet = BulletAt(weapon.playerGunPos->position());
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->transform().parent(), &bulletParent());
        ExpectNear(bullet->transform().forward(), engine::Math::Normalized(target - weapon.playerGunPos->position()),
                   "bullet");
        // The model turns to the target across the ground and stays upright, whatever the height.
        const Vec3 across = target - weapon.player->position();
        ExpectNear(weapon.player->forward(), engine::Math::Normalized(Vec3(across.x, 0.f, across.z)), "model");
        ExpectNear(weapon.player->up(), Vec3(0.f, 1.f, 0.f), "model upright");
    }
    // Frames 18, 36 and 54 of 60.
    EXPECT_EQ(shots, 3);
    ExpectNear(weapon.EnemyPos(), target);

    // The target dies: the weapon still remembers where it stood; after the level's end it goes on firing
    // at whoever comes in range, from the first frame.
    enemy.OnDeath();
    flow().gameState = State::S2GamePause;
    StepSeconds(0.5);
    ExpectNear(weapon.EnemyPos(), target);
    EXPECT_FALSE(weapon.IsShooting);
    TakeSounds();
    Sturdy(AddEnemy(Vec3(0.f, 0.f, 1.f)));
    Step();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{sound});
    ExpectNear(weapon.EnemyPos(), Vec3(0.f, 0.f, 1.f));
}

TEST_F(WeaponsTest, TheRocketLauncherFiresStraightEveryReloadWithItsOwnSound) {
    CheckBodyWeapon<RocketController>("rocket_fire");
}

TEST_F(WeaponsTest, TheMachineGunFiresStraightEveryReloadWithItsOwnSound) {
    CheckBodyWeapon<MachineGunController>("fire");
}

TEST_F(WeaponsTest, EnemyTargetIsTheHeldBodyWeaponsLastTargetAndZeroOtherwise) {
    auto& rocket = BodyWeapon<RocketController>();
    auto& machineGun = BodyWeapon<MachineGunController>();
    rocket.weaponType = Weapon::Rocket;
    machineGun.weaponType = Weapon::MachineGun;
    rocket.enemyPos = Vec3(1.f, 2.f, 3.f);
    machineGun.enemyPos = Vec3(-4.f, 5.f, 6.f);
    shoot().weapons = {Ref<HeroWeapon>(rocket), Ref<HeroWeapon>(machineGun)};
    const std::vector<std::pair<Weapon, Vec3>> cases = {
        {Weapon::Gun, Vec3(0.f)},
        {Weapon::Rocket, Vec3(1.f, 2.f, 3.f)},
        {Weapon::MachineGun, Vec3(-4.f, 5.f, 6.f)},
        {Weapon::Tank, Vec3(0.f)},
    };
    for (const auto& [weapon, expected] : cases) {
        hero().weaponType = weapon;
        EXPECT_EQ(shoot().EnemyTarget(), expected) << static_cast<int>(weapon);
    }
    rocket.IsShooting = true;
    EXPECT_TRUE(shoot().IsShooting(Weapon::Rocket));
    EXPECT_FALSE(shoot().IsShooting(Weapon::MachineGun));
}

// --- the rocket's area damage ----------------------------------------------------------------------

TEST_F(WeaponsTest, ARocketHitsEveryoneWithinReachOnceWhateverTheirOrderInTheList) {
    shoot().rocketDameRange = 2.f;
    // At the origin, so that the distances below are exact in floats.
    const Vec3 impact(0.f);
    // Three that die of one hit (one exactly at the range), one a hair beyond it.
    const std::vector<Vec3> offsets = {
        {0.f, 0.f, 0.5f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {std::nextafter(2.f, 3.f), 0.f, 0.f}};
    std::vector<int> order = {0, 1, 2, 3};
    do {
        SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) +
                     std::to_string(order[3]));
        std::vector<Ref<EnemyNavMesh>> made(4);
        for (int i : order) made[i] = AddEnemy(impact + offsets[i]);
        TakeSounds();
        shoot().CheckRocketDame(impact);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(made[i]->characterState, CharacterState::DeadState) << i;
        EXPECT_EQ(made[3]->characterState, CharacterState::Idle);
        EXPECT_EQ(made[3]->health, 1);
        ASSERT_EQ(shoot().enemies.size(), 1u);
        EXPECT_EQ(shoot().enemies[0], Ref<Transform>(made[3]->transform()));
        Step();
        const auto sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "rocket_impact"), 1);
        EXPECT_EQ(sounds.size(), 4u);  // the impact and three break sounds
        GameObject::Destroy(&made[3]->gameObject());
        shoot().enemies.clear();
        Step();
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(WeaponsTest, ARocketHitsASurvivorOnceAndLeavesTheUnlistedAlone) {
    shoot().rocketDameRange = 1.f;
    EnemyNavMesh& survivor = AddEnemy(Vec3(0.5f, 0.f, 0.f), 3);
    EnemyNavMesh& unlisted = AddEnemy(Vec3(0.f), 3, false);
    shoot().CheckRocketDame(Vec3(0.f));
    EXPECT_EQ(survivor.health, 2);
    EXPECT_EQ(survivor.characterState, CharacterState::IsAttacked);
    EXPECT_EQ(unlisted.health, 3);
}

// --- damaging volumes -----------------------------------------------------------------------------

TEST_F(WeaponsTest, ADamagingVolumeHitsEachEnteringEnemyOncePerEntryAndIgnoresOtherTags) {
    Play(Vec3(0.f, 0.f, -20.f));
    GameObject& volume = GameObject::Create("Blast");
    volume.AddComponent<engine::BoxCollider>(Vec3(2.f)).isTrigger = true;
    volume.AddComponent<RocketDame>();
    EnemyNavMesh& enemy = AddEnemy(Vec3(10.f, 0.f, 0.f), 5);
    enemy.distanceToActive = 0.1f;
    EnemyNavMesh& pixel = AddEnemy(Vec3(10.f, 0.f, 3.f), 5);
    pixel.gameObject().SetTag("pixel");
    Step();
    for (int entry = 1; entry <= 2; ++entry) {
        enemy.transform().SetPosition(Vec3(0.f));
        pixel.transform().SetPosition(Vec3(0.f, 0.f, 0.5f));
        StepSeconds(0.3);
        EXPECT_EQ(enemy.health, 5 - entry);
        EXPECT_EQ(pixel.health, 5);
        enemy.transform().SetPosition(Vec3(10.f, 0.f, 0.f));
        pixel.transform().SetPosition(Vec3(10.f, 0.f, 3.f));
        Step(2);
    }
}

}  // namespace
