// Projectiles and the pool: bullets made once and reused, the level flight and its length, what a
// bullet passes through and what ends it, the hit on an enemy with its hit effect, and the rocket's
// area damage set off at impact (never at the end of a full flight).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/ParticleSystem.h"
#include "game/weapons/BulletController.h"
#include "tests/game/CombatFixture.h"

namespace {

using combat::Weapon;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// The tolerance applies to each axis by itself, so a point can be about 1.7e-3 away in distance
// and still pass.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class ProjectilesTest : public combat::CombatTest {
protected:
    // The step has to come before any shot. Entries pooled before the pool's first frame are
    // dropped from its lists, so a bullet fired earlier would be missing from the counts.
    ProjectilesTest() {
        Play(Vec3(0.f, 0.f, -30.f));
        Step();  // the pool's first frame
    }

    /// A bullet from the pool, fired from `from` along `direction`, as a weapon fires it.
    BulletController& Fire(Vec3 from, Vec3 direction) {
        // Target point and direction come from the same vector, so the two arguments cannot
        // disagree about where the shot goes.
        BulletController* bullet = BulletController::Shoot(&bulletParent(), from, from + direction, direction);
        // gtest's ASSERT macros need a function that returns void, so a helper returning a
        // reference has to use EXPECT.
        EXPECT_NE(bullet, nullptr);
        return *bullet;
    }

    /// A solid box tagged `tag` across the line x = 0 at z = 2.
    GameObject& Obstacle(const std::string& tag) {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetTag(tag);
        wall.transform().SetPosition(Vec3(0.f, 0.f, 2.f));
        wall.AddComponent<engine::BoxCollider>(Vec3(1.f, 1.f, 0.2f));
        return wall;
    }

    int CountOf(const std::vector<std::string>& sounds, const std::string& clip) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }

    // Gives the first active effect in list order, or null when none is showing. Empty entries are
    // skipped.
    GameObject* ActiveHitEffect() {
        for (const auto& effect : pool().PooledHitEffect)
            if (effect && effect->activeInHierarchy()) return effect.Get();
        return nullptr;
    }
};

TEST_F(ProjectilesTest, TheFirstShotMakesABulletAndAShotAfterItEndedReusesIt) {
    EXPECT_TRUE(pool().PooledBullets.empty());
    GameObject& first = Fire(Vec3(0.f), Vec3(1.f, 0.f, 0.f)).gameObject();
    ASSERT_EQ(pool().PooledBullets.size(), 1u);
    EXPECT_EQ(pool().PooledBullets[0].Get(), &first);
    // A second shot in the same frame: the first is active, so a second bullet is made.
    GameObject& second = Fire(Vec3(0.f), Vec3(-1.f, 0.f, 0.f)).gameObject();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(pool().PooledBullets.size(), 2u);
    EXPECT_EQ(first.transform().parent(), &bulletParent());
    // A flight lasts half a second, so 0.6 s is enough for both bullets to end.
    StepSeconds(0.6);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    // Both bullets are free here and the earlier list entry wins, so the third shot gets `first`.
    // That leaves `second` as the one free bullet for the check below.
    EXPECT_EQ(&Fire(Vec3(0.f), Vec3(0.f, 0.f, 1.f)).gameObject(), &first);
    EXPECT_EQ(pool().PooledBullets.size(), 2u);
    // A free bullet is handed out still inactive; its taker places and activates it.
    GameObject* free = pool().GetPooledBullet();
    EXPECT_EQ(free, &second);
    EXPECT_FALSE(free->activeSelf());
}

TEST_F(ProjectilesTest, WhatTheListsHeldBeforeThePoolsFirstFrameIsDropped) {
    GameObject& view = GameObject::Create("OtherView");
    CombatContent::AddCombat(view.transform());
    // Instance is read after AddCombat because the test needs the new view's pool. The fixture's
    // own pool has already had its first frame and would keep its entries.
    ObjectPool& fresh = *ObjectPool::Instance();
    ASSERT_NE(&fresh, nullptr);
    // The returned objects are ignored; the calls are made to put one entry into each list.
    fresh.GetPooledBullet();
    fresh.GetPooledHitEffect();
    EXPECT_EQ(fresh.PooledBullets.size(), 1u);
    Step();
    EXPECT_TRUE(fresh.PooledBullets.empty());
    EXPECT_TRUE(fresh.PooledHitEffect.empty());
}

struct FlightCase {
    const char* name;
    Vec3 from;
    Vec3 direction;
    // Where the bullet must be once its life time is over, with the height unchanged from `from`.
    Vec3 end;
};

TEST_F(ProjectilesTest, ABulletFliesLevelForItsLifeTimeThenGoesBackToThePool) {
    // The direction is normalised first and loses its height afterwards, without being normalised
    // again. So (1, 1, 0) becomes (0.707, 0, 0) and a flight of 5 units shrinks to 3.54, while (0,
    // 0, 3) still gives the full 5.
    const float slope = 5.f / std::sqrt(2.f);  // about 3.54
    const std::vector<FlightCase> cases = {
        {"along (1, 1, 0) from height 2", {0.f, 2.f, 0.f}, {1.f, 1.f, 0.f}, {slope, 2.f, 0.f}},
        {"level, any length", {1.f, 1.f, 1.f}, {0.f, 0.f, 3.f}, {1.f, 1.f, 6.f}},
        {"downwards along (0, -1, -1)", {0.f, 1.f, 0.f}, {0.f, -1.f, -1.f}, {0.f, 1.f, -slope}},
        {"straight up: no flight", {0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BulletController& bullet = Fire(c.from, c.direction);
        // A quarter of a second is half the life time, so at constant speed the bullet is at the
        // midpoint of `from` and `end`.
        StepSeconds(0.25);
        ExpectNear(bullet.transform().position(), (c.from + c.end) * 0.5f, "halfway");
        EXPECT_TRUE(bullet.gameObject().activeSelf());
        // This brings the total to 0.51 s, just past the life time. The bullet is switched off but
        // keeps its last position, which is why the end point can still be read.
        StepSeconds(0.26);
        EXPECT_FALSE(bullet.gameObject().activeSelf());
        ExpectNear(bullet.transform().position(), c.end, "end");
    }
}

struct ContactCase {
    const char* tag;
    bool passes;
};

TEST_F(ProjectilesTest, ABulletPassesThroughTheHeroBulletsAndOpenVolumesAndEndsOnAnythingElse) {
    // The bystander stands 1.5 from the bullet's line at the wall's depth, so a reach of 2
    // includes it while the bullet itself misses it.
    shoot().rocketDameRange = 2.f;
    const std::vector<ContactCase> cases = {
        {"Player", true}, {"bullets", true},   {"invisible", true}, {"passable", true},
        {"van", false},   {"Untagged", false}, {"pixel", false},    {"Finish", false},
    };
    for (Weapon weapon : {Weapon::Gun, Weapon::Rocket}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + (weapon == Weapon::Rocket ? " with the rocket launcher" : ""));
            hero().weaponType = weapon;
            GameObject& wall = Obstacle(c.tag);
            // Beside the bullet's line, within the rocket's reach of the wall.
            EnemyNavMesh& bystander = AddEnemy(Vec3(1.5f, 0.f, 2.f), 5);
            // Called to empty the sound record, so that the count below belongs to this case
            // alone.
            TakeSounds();
            BulletController& bullet = Fire(Vec3(0.f), Vec3(0.f, 0.f, 1.f));
            // At 5 units in 0.5 s the bullet covers 4 units in this time. That is well past the
            // wall at z = 2 but short of the flight's end, so a bullet still active has passed
            // through.
            StepSeconds(0.4);
            EXPECT_EQ(bullet.gameObject().activeSelf(), c.passes);
            if (c.passes) {
                EXPECT_NEAR(bullet.transform().position().z, 4.f, 0.25f);
            }
            // Hit effects belong to hits on enemies: neither a wall nor the blast that hurts the
            // bystander leaves one.
            EXPECT_EQ(ActiveHitEffect(), nullptr);
            // Ending on something with the rocket launcher in hand blasts around what was hit.
            const bool blast = !c.passes && weapon == Weapon::Rocket;
            EXPECT_EQ(bystander.health, blast ? 4 : 5);
            EXPECT_EQ(CountOf(TakeSounds(), "rocket_impact"), blast ? 1 : 0);
            GameObject::Destroy(&wall);
            GameObject::Destroy(&bystander.gameObject());
            // The list is emptied by hand so that the destroyed bystander is not among the next
            // case's enemies.
            shoot().enemies.clear();
            // A bullet that passed has 0.1 s of flight left; the wait lets it end, so the next
            // case starts with it back in the pool.
            StepSeconds(0.2);
        }
    }
}

TEST_F(ProjectilesTest, AFullFlightNeverSetsOffTheBlastEvenWithTheRocketLauncher) {
    hero().weaponType = Weapon::Rocket;
    shoot().rocketDameRange = 3.f;
    // The flight ends at (0, 0, 5), 2 units from this enemy and inside the reach of 3. A blast at
    // the end would therefore cost it health, yet the bullet never comes close enough to touch it.
    EnemyNavMesh& nearTheEnd = AddEnemy(Vec3(2.f, 0.f, 5.f), 5);
    TakeSounds();
    BulletController& bullet = Fire(Vec3(0.f), Vec3(0.f, 0.f, 1.f));
    StepSeconds(0.6);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_EQ(nearTheEnd.health, 5);
    EXPECT_EQ(CountOf(TakeSounds(), "rocket_impact"), 0);
}

TEST_F(ProjectilesTest, AHitOnAnEnemyDealsOneHitAndLeavesOneHitEffectWhereTheBulletWas) {
    EnemyNavMesh& enemy = AddEnemy(Vec3(0.f, 0.f, 2.f), 3);
    TakeSounds();
    BulletController& bullet = Fire(Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f));
    Vec3 lastSeen(0.f);
    // The position is noted before each step, so `lastSeen` ends up as the place one frame before
    // the hit. The cap of 30 frames keeps a miss from looping forever.
    for (int frame = 0; frame < 30 && bullet.gameObject().activeSelf(); ++frame) {
        lastSeen = bullet.transform().position();
        Step();
    }
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_EQ(enemy.health, 2);
    const auto sounds = TakeSounds();
    EXPECT_EQ(sounds.size(), 1u);
    ASSERT_EQ(pool().PooledHitEffect.size(), 1u);
    GameObject* effect = ActiveHitEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), flow().HitEffects.Get());
    ExpectNear(effect->transform().position(), bullet.transform().position(), "effect at the bullet");
    // The bullet may have moved about one frame's flight since it was last seen, so it stopped at
    // the enemy and was not carried elsewhere.
    EXPECT_LT(engine::Math::Distance(bullet.transform().position(), lastSeen), 0.2f);

    // The sparks fly, then the effect switches itself off and the next hit takes it again.
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    Step();
    EXPECT_FALSE(particles->particles().empty());
    StepSeconds(1.0);
    EXPECT_FALSE(effect->activeSelf());
    // The enemy is put back at the first spot, so the second shot meets it there whatever it did
    // during the wait.
    enemy.transform().SetPosition(Vec3(0.f, 0.f, 2.f));
    Fire(Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f));
    StepSeconds(0.3);
    EXPECT_EQ(enemy.health, 1);
    // One entry after two hits shows that the effect was reused and no second one was made.
    EXPECT_EQ(pool().PooledHitEffect.size(), 1u);
    EXPECT_EQ(ActiveHitEffect(), effect);
}

struct RocketHitCase {
    // Two hits of 1 take 3 to 1 and 2 to 0, with a break sound each. At health 1 the direct hit
    // kills, the blast no longer finds the target, and one break sound is left.
    int health;
    int healthAfter;
    int breakSounds;
};

// The direct hit comes first; a survivor is still listed and lies at the blast's centre.
TEST_F(ProjectilesTest, ARocketHitsASurvivorTwiceAndAKilledTargetOnce) {
    hero().weaponType = Weapon::Rocket;
    shoot().rocketDameRange = 1.f;
    const std::vector<RocketHitCase> cases = {{3, 1, 2}, {2, 0, 2}, {1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health));
        EnemyNavMesh& enemy = AddEnemy(Vec3(0.f, 0.f, 2.f), c.health);
        // The plain reference must not be used once the enemy is destroyed. `ref` tells whether it
        // still exists, so it is tested before each read of `enemy`.
        const Ref<EnemyNavMesh> ref(enemy);
        TakeSounds();
        Fire(Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f));
        for (int frame = 0; frame < 30 && ref && enemy.health == c.health; ++frame) Step();
        if (ref) {
            EXPECT_EQ(enemy.health, c.healthAfter);
        }
        // One more frame, so that a killed enemy is really gone before `ref` is asked.
        Step();
        EXPECT_EQ(ref.IsNone(), c.healthAfter == 0);
        const auto sounds = TakeSounds();
        EXPECT_EQ(CountOf(sounds, "rocket_impact"), 1);
        // Everything except the single impact sound has to be a break sound, so an extra sound of
        // another kind fails here too.
        EXPECT_EQ(static_cast<int>(sounds.size()) - 1, c.breakSounds);
        if (ref) GameObject::Destroy(&enemy.gameObject());
        shoot().enemies.clear();
        StepSeconds(1.0);
    }
}

}  // namespace
