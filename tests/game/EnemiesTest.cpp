// Enemies: standing before play, the chase inside the activation distance, contact failing the level
// once (or dying against the tank), hits with break sounds, the knock-back and shrink of survived hits,
// death with its single pixel drop, and the enemies the level loader builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelDescription.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelGround.h"
#include "engine/Animator.h"
#include "engine/NavMesh.h"
#include "engine/Primitive.h"
#include "game/enemies/Boss.h"
#include "game/enemies/HitFlash.h"
#include "game/level/CameraShake.h"
#include "game/level/LevelController.h"
#include "game/weapons/BulletController.h"
#include "tests/game/CombatFixture.h"

namespace {

using combat::State;
using combat::Weapon;
using engine::Vec3;
using CharacterState = EnemiesController::CharacterState;

// Slack for positions and scales. It is far smaller than the differences the tests look for: the
// two knock-back cases differ by about 0.02 in a single push.
constexpr float kTolerance = 1e-4f;

// Copies the whole history in the order the triggers fired, so comparing it with a full list
// catches a trigger fired twice as well as a missing one.
std::vector<std::string> Triggers(const EnemyNavMesh& enemy) {
    std::vector<std::string> names;
    for (const auto& record : enemy.animator->triggerHistory()) names.push_back(record.name);
    return names;
}

/// The first node named `name` at or below `root`.
const engine::Transform* Find(const engine::Transform& root, const std::string& name) {
    // Tests the node itself before its children and goes depth first; a branch without the name
    // yields null and the search moves on to the next child.
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (const auto* found = Find(root.GetChild(i), name)) return found;
    return nullptr;
}

/// Calls `call` from its Update: something else acting on an enemy within the same frame, before or
/// after the enemy's own update depending on when it was made.
class SameFrame : public engine::Behaviour {
public:
    std::function<void()> call;

protected:
    void Update() override {
        if (call) call();
        // Emptied after its one run, so the action happens in a single frame however many steps
        // follow.
        call = nullptr;
    }
};

class EnemiesTest : public combat::CombatTest {
protected:
    /// An enemy with an animator, `distance` along +Z from the hero at the origin.
    EnemyNavMesh& Standing(float distance, int health = 1) {
        EnemyNavMesh& enemy = AddEnemy(Vec3(0.f, 0.f, distance), health, true, true);
        // The reference on the enemy is set by hand here; Triggers reads the history through it
        // and would have nothing to read without it.
        enemy.animator = enemy.gameObject().AddComponent<engine::Animator>(EnemyNavMesh::MakeAnimatorController());
        return enemy;
    }
};

// At 1 unit the enemy is well inside its reach, so only the game state can be what holds it back.
TEST_F(EnemiesTest, StandsStillUntilPlayBegins) {
    Play(Vec3(0.f), State::S0Loading);
    EnemyNavMesh& enemy = Standing(1.f);
    const engine::Ref<engine::GameObject> object(enemy.gameObject());
    StepSeconds(1.0);
    EXPECT_EQ(failures(), 0);
    EXPECT_EQ(flow().gameState, State::S0Loading);
    EXPECT_TRUE(Triggers(enemy).empty());
    EXPECT_TRUE(enemy.targetTransform.IsNone());
    // An idle enemy during play has this true. False shows that before play the enemy does not
    // even get as far as halting its agent.
    EXPECT_FALSE(enemy.navMeshAgent->isStopped);

    flow().gameState = State::S1Playing;
    // A single frame of play is enough both to take the hero's body as target and to fire the
    // first Run.
    Step();
    EXPECT_EQ(enemy.targetTransform, engine::Ref<engine::Transform>(heroBody()));
    EXPECT_EQ(Triggers(enemy), std::vector<std::string>{"Run"});
}

struct ChaseCase {
    float distance;
    bool runs;
};

TEST_F(EnemiesTest, RunsOnlyWhileTheTargetIsStrictlyNearerThanTheActivationDistance) {
    // 9.9 and 10 lie on the two sides of the limit, and 10 itself must not run because the
    // comparison is strict. 0.5 runs without failing the level, while the contact tests below use
    // 0.49, which does.
    const std::vector<ChaseCase> cases = {{9.9f, true}, {10.f, false}, {10.5f, false}, {0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        Play();
        EnemyNavMesh& enemy = Standing(c.distance);
        // Three frames rather than one, so a trigger fired in every frame would show up as a
        // longer history.
        Step(3);
        EXPECT_EQ(enemy.enemyState, c.runs ? EnemyNavMesh::EnemyState::Run : EnemyNavMesh::EnemyState::Idle);
        EXPECT_EQ(enemy.navMeshAgent->isStopped, !c.runs);
        // A new enemy starts idle: it fires a trigger only once it first runs.
        EXPECT_EQ(Triggers(enemy), c.runs ? std::vector<std::string>{"Run"} : std::vector<std::string>{});
        if (c.runs) {
            EXPECT_TRUE(engine::Math::Approximately(enemy.navMeshAgent->destination(), Vec3(0.f)));
        }
        EXPECT_EQ(failures(), 0);
        // The step after this lets the removal finish before the next case puts up its own enemy.
        engine::GameObject::Destroy(&enemy.gameObject());
        Step();
    }
}

TEST_F(EnemiesTest, StopsWithOneIdleTriggerWhenTheTargetGoesOutOfReachAndFollowsAMovingTarget) {
    Play();
    EnemyNavMesh& enemy = Standing(9.9f);
    Step();
    // The hero moves while the enemy is already running; one frame later the agent must head for
    // the new place, so the destination has to be refreshed during the run and not only when it
    // starts.
    heroBody().SetPosition(Vec3(1.f, 0.f, 0.f));
    Step();
    EXPECT_TRUE(engine::Math::Approximately(enemy.navMeshAgent->destination(), Vec3(1.f, 0.f, 0.f)));
    heroBody().SetPosition(Vec3(0.f, 0.f, -0.2f));  // 10.1 away
    Step(3);
    // Several running frames left one Run and three idle ones left one Idle: a trigger belongs to
    // the change of state, not to the frame.
    EXPECT_EQ(Triggers(enemy), (std::vector<std::string>{"Run", "Idle"}));
    EXPECT_TRUE(enemy.navMeshAgent->isStopped);
}

TEST_F(EnemiesTest, ContactFailsTheLevelOnceWithEveryWeaponButTheTank) {
    for (Weapon weapon : {Weapon::Gun, Weapon::Rocket, Weapon::MachineGun}) {
        SCOPED_TRACE("weapon " + std::to_string(static_cast<int>(weapon)));
        // All three weapons share one fixture, so the count has to start again from zero for each.
        failures() = 0;
        Play();
        hero().weaponType = weapon;
        EnemyNavMesh& first = Standing(0.49f);
        // Both enemies touch the hero in the same frame. The first one fails the level and moves
        // the game state on, and that state is what must keep the second from failing it again.
        EnemyNavMesh& second = Standing(0.49f);
        Step();
        EXPECT_EQ(failures(), 1);
        EXPECT_EQ(flow().gameState, State::S2GamePause);
        // The level is over: in contact they stand beside the hero and never fail it again.
        EXPECT_TRUE(second.navMeshAgent->isStopped);
        // Made only after the level has ended and closer still, so it is in contact from its very
        // first frame.
        EnemyNavMesh& late = Standing(0.3f);
        Step(10);
        EXPECT_EQ(failures(), 1);
        EXPECT_TRUE(first.navMeshAgent->isStopped);
        EXPECT_TRUE(late.navMeshAgent->isStopped);
        // Contact with these weapons takes no enemy off the list, unlike contact with the tank.
        EXPECT_EQ(shoot().enemies.size(), 3u);
        for (EnemyNavMesh* e : {&first, &second, &late}) engine::GameObject::Destroy(&e->gameObject());
        // Emptied by hand so that the count of three holds for the next weapon too.
        shoot().enemies.clear();
        Step();
    }
}

// Loading holds an enemy still, but the pause after the end does not. The distance of 5 lies
// between contact and the reach of 10, so this is a plain chase.
TEST_F(EnemiesTest, AfterTheLevelEndsEnemiesStillChaseWithinReach) {
    Play(Vec3(0.f), State::S2GamePause);
    EnemyNavMesh& enemy = Standing(5.f);
    Step();
    EXPECT_EQ(enemy.enemyState, EnemyNavMesh::EnemyState::Run);
    EXPECT_FALSE(enemy.navMeshAgent->isStopped);
}

// A hit and the tank's contact in one frame, in either order: one death, one drop.
TEST_F(EnemiesTest, AgainstTheTankAnEnemyDiesOnceLeavesTheListAndDropsItsPixels) {
    // The enemy has 1 health, so the hit alone would kill it and so would the contact. Whichever
    // comes second must find it already dying and change nothing.
    for (bool hitFirst : {false, true}) {
        SCOPED_TRACE(hitFirst ? "hit, then crushed" : "crushed, then hit");
        Play();
        hero().weaponType = Weapon::Tank;
        // Pieces from the first pass are still lying there in the second, so the drop is measured
        // as a difference.
        const int dropped = DroppedPixels();
        engine::GameObject& before = engine::GameObject::Create("Before");
        // Both helpers exist in each pass, one made before the enemy and one after it; only the
        // one that is given a call acts.
        SameFrame& early = before.AddComponent<SameFrame>();
        EnemyNavMesh& enemy = Standing(0.49f);
        enemy.pixelPerEnemy = 7;
        // Out of contact at 5 units. It shows that a death takes just the dead enemy off the list
        // and leaves the others in place.
        EnemyNavMesh& bystander = Standing(5.f);
        engine::GameObject& after = engine::GameObject::Create("After");
        SameFrame& late = after.AddComponent<SameFrame>();
        // Held as a Ref because the enemy may be gone by the time it is read; the call below tests
        // it before use.
        const engine::Ref<EnemyNavMesh> ref(enemy);
        (hitFirst ? early : late).call = [ref] {
            if (ref) ref->TakeDame();
        };
        // Throws away what has sounded so far, so the count further down covers this one frame.
        TakeSounds();
        Step();
        EXPECT_TRUE(ref.IsNone());
        // A second death in the same frame would make this 14.
        EXPECT_EQ(DroppedPixels() - dropped, 7);
        ASSERT_EQ(shoot().enemies.size(), 1u);
        EXPECT_EQ(shoot().enemies[0], engine::Ref<engine::Transform>(bystander.transform()));
        EXPECT_EQ(failures(), 0);
        EXPECT_EQ(flow().gameState, State::S1Playing);
        // Only a hit on a live enemy sounds.
        EXPECT_EQ(TakeSounds().size(), hitFirst ? 1u : 0u);
        engine::GameObject::Destroy(&bystander.gameObject());
        shoot().enemies.clear();
        Step();
    }
}

TEST_F(EnemiesTest, EachPieceOfTheDropIsPlacedUnderThePixelParentAtTheEnemy) {
    Play();
    EnemyNavMesh& enemy = Standing(4.f);
    enemy.pixelPerEnemy = 3;
    // No Step follows. The drop, the removal from the list and the switching off of agent and
    // collider must all be done when TakeDame returns, so that nothing else in the same frame can
    // still touch the dead enemy.
    enemy.TakeDame();
    ASSERT_EQ(DroppedPixels(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* piece = hero().pixelParent->GetChild(i).gameObject().GetComponent<PixelItem>();
        ASSERT_NE(piece, nullptr);
    }
    EXPECT_TRUE(shoot().enemies.empty());
    EXPECT_FALSE(enemy.navMeshAgent->enabled());
    EXPECT_FALSE(enemy.GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(enemy.characterState, CharacterState::DeadState);
}

// One height of the hero with the two pushes it leads to. The second push is worked out from where
// the first one left the enemy.
struct KnockBackCase {
    const char* name;
    /// Height of the hero's body; the enemy stands at height 0, 2 units along +Z.
    float heroHeight;
    /// Pushes of the two survived hits along +Z.
    float pushes[2];
};

TEST_F(EnemiesTest, HealthThreeIsKnockedBackAndShrunkTwiceThenDestroyed) {
    // With the hero at height 1 and the enemy at z = 2, the first push is 0.2 x 2 / 2.2361 =
    // 0.1789 and leaves it at 2.1789. The second is 0.2 x 2.1789 / 2.3974 = 0.1818, so it ends
    // near 2.3607. The push grows a little because the direction gets flatter with distance.
    const std::vector<KnockBackCase> cases = {
        {"level", 0.f, {0.2f, 0.2f}},
        // Only the ground part of the unit direction pushes: 0.2 x dz / sqrt(dz^2 + 1), from where the
        // enemy stands at each hit.
        {"hero one unit higher",
         1.f,
         {0.2f * 2.f / std::sqrt(5.f), 0.2f * 2.17889f / std::sqrt(2.17889f * 2.17889f + 1.f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play(Vec3(0.f, c.heroHeight, 0.f));
        EnemyNavMesh& enemy = Standing(2.f, 3);
        enemy.distanceToActive = 1.f;  // it stands, so only the knock-back moves it
        const engine::Ref<EnemyNavMesh> ref(enemy);
        Step();
        // Each survived hit multiplies the scale by 0.8, so the second gives 0.8 x 0.8 = 0.64.
        const float scales[] = {0.8f, 0.64f};
        float z = 2.f;
        for (int hit = 0; hit < 2; ++hit) {
            TakeSounds();
            enemy.TakeDame();
            EXPECT_EQ(enemy.characterState, CharacterState::IsAttacked);
            // One health goes per hit: 3 becomes 2, then 1, and the third hit, after the loop,
            // kills.
            EXPECT_EQ(enemy.health, 2 - hit);
            // The knock-back lasts 0.2 seconds, so after 0.25 the enemy has come to rest and its
            // place can be compared.
            StepSeconds(0.25);
            EXPECT_EQ(TakeSounds().size(), 1u);
            EXPECT_EQ(enemy.characterState, CharacterState::Idle);
            const Vec3 at = enemy.transform().position();
            // The expected place builds up over the hits, since each push starts where the last
            // one ended.
            z += c.pushes[hit];
            EXPECT_NEAR(at.z, z, kTolerance);
            EXPECT_NEAR(at.x, 0.f, kTolerance);
            EXPECT_NEAR(at.y, 0.f, kTolerance);
            EXPECT_NEAR(enemy.transform().localScale().x, scales[hit], kTolerance);
        }
        enemy.TakeDame();
        Step();
        EXPECT_TRUE(ref.IsNone());
        // The count is absolute, not a difference, which works because the pieces are cleared away
        // at the end of each case.
        EXPECT_EQ(DroppedPixels(), 10);
        for (int i = 0; i < hero().pixelParent->childCount(); ++i)
            engine::GameObject::Destroy(&hero().pixelParent->GetChild(i).gameObject());
        Step();
    }
}

TEST_F(EnemiesTest, ShrinksOnSevenSurvivedHitsAndNeverBelowAFifth) {
    Play();
    // Nine hits from 20 leave 11, so the enemy outlives them all and the later ones can show that
    // the shrinking has stopped.
    EnemyNavMesh& enemy = Standing(5.f, 20);
    enemy.distanceToActive = 1.f;
    std::vector<float> scales;
    for (int hit = 0; hit < 9; ++hit) {
        enemy.TakeDame();
        // Lets each knock-back end before the next hit, so one reading belongs to one hit.
        StepSeconds(0.25);
        scales.push_back(enemy.transform().localScale().x);
    }
    // 0.8 to the seventh is 0.2097. An eighth step would give 0.1678, below a fifth, so it is left
    // out altogether: the scale stays at 0.2097 and is not set to 0.2.
    for (int hit = 0; hit < 7; ++hit) EXPECT_NEAR(scales[hit], std::pow(0.8f, hit + 1.f), kTolerance) << hit;
    EXPECT_NEAR(scales[7], scales[6], kTolerance);
    EXPECT_NEAR(scales[8], scales[6], kTolerance);
    EXPECT_EQ(enemy.health, 11);
}

TEST_F(EnemiesTest, WhileKnockedBackItNeitherChasesNorFailsTheLevel) {
    Play();
    // At 0.1 it is already in contact, so only the knock-back can keep the level from failing.
    EnemyNavMesh& enemy = Standing(0.1f, 2);
    enemy.TakeDame();
    int knockedFrames = 0;
    // The cap of 60 frames ends the loop even if the enemy never leaves the attacked state; the
    // exact count is checked afterwards.
    while (enemy.characterState == CharacterState::IsAttacked && knockedFrames < 60) {
        EXPECT_EQ(failures(), 0);
        EXPECT_TRUE(Triggers(enemy).empty());
        Step();
        ++knockedFrames;
    }
    // The push took it 0.2 further, still within contact: the next frame fails the level.
    EXPECT_EQ(knockedFrames, combat::Frames(0.2));
    Step();
    EXPECT_EQ(failures(), 1);
}

TEST_F(EnemiesTest, EveryHitPlaysExactlyOneOfTheThreeBreakSounds) {
    Play();
    // Enough health to survive all 40 hits, so each sound here is that of a hit on a living enemy.
    EnemyNavMesh& enemy = Standing(5.f, 1000);
    enemy.distanceToActive = 1.f;
    TakeSounds();
    std::set<std::string> heard;
    // The hits come one frame apart, much faster than a knock-back ends, and still each one must
    // sound. If the three sounds were equally likely, 40 hits would miss one of them less than
    // once in a million runs.
    for (int hit = 0; hit < 40; ++hit) {
        enemy.TakeDame();
        Step();
        const auto sounds = TakeSounds();
        ASSERT_EQ(sounds.size(), 1u);
        heard.insert(sounds[0]);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"BreakDown1", "BreakDown2", "BreakDown3"}));
}

TEST_F(EnemiesTest, ASecondDeathOrAHitOnTheDyingDoesNothing) {
    Play();
    EnemyNavMesh& enemy = Standing(5.f, 1);
    enemy.pixelPerEnemy = 4;
    enemy.OnDeath();
    // Each repeated death or hit would add another 4 pieces if it were let through; the count
    // below stays at 4.
    enemy.OnDeath();
    enemy.TakeDame();
    EXPECT_EQ(enemy.characterState, CharacterState::DeadState);
    EXPECT_EQ(DroppedPixels(), 4);
}

TEST_F(EnemiesTest, AnEnemyGivenNoHealthDiesOfItsFirstHit) {
    Play();
    // A hit takes 1 off, which gives -1 here, so a death check for exactly zero would leave this
    // enemy alive.
    EnemyNavMesh& enemy = Standing(5.f, 0);
    enemy.TakeDame();
    EXPECT_EQ(enemy.characterState, CharacterState::DeadState);
}

TEST_F(EnemiesTest, TheDamageRolesFindEachOther) {
    // One EnemyNavMesh is both roles; a plain damage role finds the movement role beside it.
    EnemyNavMesh& enemy = Standing(5.f);
    EXPECT_EQ(enemy.enemiesController.Get(), &enemy);
    auto& object = engine::GameObject::Create("Pair");
    // Kept inactive while both roles are added, so that both are there by the time either starts
    // up and looks for the other.
    object.SetActive(false);
    auto& damage = object.AddComponent<EnemiesController>();
    auto& movement = object.AddComponent<EnemyNavMesh>();
    object.SetActive(true);
    EXPECT_EQ(damage.enemyNavMesh.Get(), &movement);
    // EnemyNavMesh also answers to a search for EnemiesController, as the lone enemy above shows.
    // With a separate damage role added first, that one must be found and not the movement role
    // itself.
    EXPECT_EQ(movement.enemiesController.Get(), &damage);
    // Beside a separate damage role the movement role leaves this link empty; alone on its object
    // it points to itself, as the level test below expects.
    EXPECT_TRUE(movement.enemyNavMesh.IsNone());
}

// --- the enemies of a level file ----------------------------------------------------------------

class LevelEnemiesTest : public combat::CombatTest {
protected:
    LevelDescription Level() {
        LevelDescription level;
        LevelGround ground;
        // Half of the 1 unit thickness below zero puts the top of the ground at height 0, where
        // the enemies stand.
        ground.box.position = Vec3(0.f, -0.5f, 0.f);
        ground.box.size = Vec3(40.f, 1.f, 40.f);
        level.elements.Of<LevelGround>().push_back(ground);
        level.finish.position = Vec3(0.f, 1.f, -18.f);
        LevelEnemy enemy;
        enemy.id = "Grunt";
        enemy.position = Vec3(0.f, 0.f, 6.f);
        enemy.health = 2;
        enemy.pixelPerEnemy = 4;
        // This and the values below differ from the reach of 10, the push of 0.2 and the scale of
        // 0.8 seen in the tests above, so a value the loader fails to hand over shows up.
        enemy.distanceToActive = 12.f;
        enemy.enemyAttackDistance = 0.6f;
        enemy.bossAttackedBackDistance = 0.3f;
        enemy.bossAttackedScaled = 0.9f;
        level.elements.Of<LevelEnemy>().push_back(enemy);
        // Starts as a copy of the grunt's values; just the id, the place and the health are then
        // changed.
        LevelBoss boss{enemy};
        boss.id = "Chief";
        boss.position = Vec3(4.f, 0.f, 6.f);
        boss.health = 5;
        level.elements.Of<LevelBoss>().push_back(boss);
        return level;
    }
};

TEST_F(LevelEnemiesTest, EachEnemyGetsItsBodyRolesAndDesignerValuesAndChasesOnTheMesh) {
    engine::GameObject& root = LevelBuilder::Build(Level(), nullptr);
    auto* level = root.GetComponent<LevelController>();
    // The chase at the end of the test runs on this mesh, so it has to be baked before play
    // starts.
    level->BakeNavMesh();
    ASSERT_TRUE(engine::NavMesh::IsBuilt());
    engine::GameObject& grunt = level->enemiesTransform->GetChild(0).gameObject();
    engine::GameObject& chief = level->bossTransform->GetChild(0).gameObject();

    auto* enemy = grunt.GetComponent<EnemyNavMesh>();
    ASSERT_NE(enemy, nullptr);
    // A search for either role must give the same component, so that hits and movement share one
    // state.
    EXPECT_EQ(grunt.GetComponent<EnemiesController>(), enemy);
    EXPECT_EQ(enemy->enemiesController.Get(), enemy);
    EXPECT_EQ(enemy->enemyNavMesh.Get(), enemy);
    EXPECT_EQ(enemy->navMeshAgent.Get(), grunt.GetComponent<engine::NavMeshAgent>());
    EXPECT_EQ(enemy->animator.Get(), grunt.GetComponent<engine::Animator>());
    EXPECT_EQ(enemy->pixelPrefab, "PixelItem");
    EXPECT_EQ(enemy->health, 2);
    EXPECT_EQ(enemy->pixelPerEnemy, 4);
    EXPECT_FLOAT_EQ(enemy->distanceToActive, 12.f);
    EXPECT_FLOAT_EQ(enemy->enemyAttackDistance, 0.6f);
    EXPECT_FLOAT_EQ(enemy->bossAttackedBackDistance, 0.3f);
    EXPECT_FLOAT_EQ(enemy->bossAttackedScaled, 0.9f);
    EXPECT_EQ(grunt.GetComponent<Boss>(), nullptr);
    EXPECT_NE(chief.GetComponent<Boss>(), nullptr);
    EXPECT_EQ(chief.GetComponent<EnemyNavMesh>()->health, 5);
    EXPECT_GE(grunt.GetComponentsInChildren<engine::Primitive>().size(), 7u);
    for (const char* bone : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"})
        EXPECT_NE(Find(grunt.transform(), bone), nullptr) << bone;
    const auto& states = enemy->animator->controller()->states();
    ASSERT_EQ(states.size(), 3u);
    for (const char* trigger : {"Idle", "Run", "Attack"}) EXPECT_TRUE(enemy->animator->controller()->Listens(trigger));

    // The grunt starts 6 units from the hero, inside the 12 it was given, so it runs as soon as
    // play begins.
    Play(Vec3(0.f, 0.f, 0.f));
    Step(2);
    const float before = engine::Math::Distance(grunt.transform().position(), heroBody().position());
    StepSeconds(1.0);
    const float after = engine::Math::Distance(grunt.transform().position(), heroBody().position());
    // A loose bound: it asks for more than 1 unit gained in a second and does not pin the agent's
    // speed.
    EXPECT_LT(after, before - 1.f);
    EXPECT_EQ(enemy->animator->currentState(), "Run");
}

// A hit is seen and felt: the enemy's whole body flashes near white and is back in its own colours a
// moment later, and the camera shakes lightly, a burst a little more; the shake dies away by itself.
TEST_F(LevelEnemiesTest, AHitFlashesTheEnemyAndShakesTheCameraLightlyABurstMore) {
    auto& camera = engine::GameObject::Create("Main Camera");
    CameraShake& shake = camera.AddComponent<CameraShake>();
    engine::GameObject& root = LevelBuilder::Build(Level(), nullptr);
    root.GetComponent<LevelController>()->BakeNavMesh();
    engine::GameObject& grunt = root.GetComponent<LevelController>()->enemiesTransform->GetChild(0).gameObject();
    auto* enemy = grunt.GetComponent<EnemyNavMesh>();
    ASSERT_NE(grunt.GetComponent<HitFlash>(), nullptr);
    Step();
    // Taken before the hit, in the order of shapes, so the same index gives the same part's own
    // colour when the flash is over.
    std::vector<engine::Color> own;
    const auto shapes = grunt.GetComponentsInChildren<engine::Primitive>();
    for (const engine::Primitive* shape : shapes) own.push_back(shape->color);

    enemy->TakeDame();  // health 2: it survives
    // Checked without a Step: the colours must already have changed when TakeDame returns.
    for (const engine::Primitive* shape : shapes) {
        EXPECT_GT(shape->color.r, 0.9f);
        EXPECT_GT(shape->color.g, 0.9f);
    }
    EXPECT_FLOAT_EQ(shake.amount(), EnemiesController::HitShake);
    Step();
    EXPECT_GT(glm::length(shake.Offset()), 0.f);
    EXPECT_LT(glm::length(shake.Offset()), 0.25f) << "lightly";
    StepSeconds(HitFlash::FlashSeconds + 0.05);
    for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i]->color, own[i]) << "its own colours again";
    // Waits for the shake to reach exactly zero. Blows add up, so anything left over would raise
    // the amount read after the next hit.
    StepSeconds(0.5);
    EXPECT_EQ(shake.amount(), 0.f);
    EXPECT_EQ(shake.Offset(), engine::Vec3(0.f)) << "still once it has died away";

    enemy->TakeDame();  // the burst
    EXPECT_FLOAT_EQ(shake.amount(), EnemiesController::BurstShake);
    EXPECT_GT(EnemiesController::BurstShake, EnemiesController::HitShake);
    // Ten blows of 0.5 would add up to 5 and more; the amount must stop at 1.
    for (int i = 0; i < 10; ++i) CameraShake::Kick(0.5f);
    EXPECT_FLOAT_EQ(shake.amount(), 1.f) << "blows add up to a full shake and no more";
}

}  // namespace

// Hits shrink an enemy down to a fifth of its size; a level bullet fired at the height of the hero's
// guns still finds the smallest one.
TEST_F(LevelEnemiesTest, AnEnemyShrunkToAFifthIsStillHitByABulletAtGunHeight) {
    engine::GameObject& root = LevelBuilder::Build(Level(), nullptr);
    root.GetComponent<LevelController>()->BakeNavMesh();
    Play();
    engine::GameObject& grunt = root.GetComponent<LevelController>()->enemiesTransform->GetChild(0).gameObject();
    auto* enemy = grunt.GetComponent<EnemyNavMesh>();
    // More than the level file gives, so one bullet leaves the enemy alive with a health that can
    // be read.
    enemy->health = 3;
    // Slightly smaller than hits can make it, since the shrinking ends at about 0.21.
    grunt.transform().SetLocalScale(Vec3(0.2f));
    Step();
    const Vec3 from(0.f, 1.45f, 2.f);
    BulletController::Shoot(&bulletParent(), from, grunt.transform().position(), Vec3(0.f, 0.f, 1.f));
    StepSeconds(1.0);
    EXPECT_EQ(enemy->health, 2);
}
