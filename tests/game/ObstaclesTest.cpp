// The new hostiles' rules: a hazard strip covers its (turned) footprint only and fails the level once the
// hero stands in it while the level is played; a spinner's bar touches along its length only, turns at
// its speed and fails the level when it sweeps over the hero; a brute shrugs off every hit (no push, no
// shrink, no pause) and dies of its last; a runner calls out once, the first time it sets off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/enemies/Brute.h"
#include "game/enemies/Hazard.h"
#include "game/enemies/Runner.h"
#include "game/enemies/Spinner.h"
#include "tests/game/CombatFixture.h"

using engine::Vec3;
using State = GameManager::GameState;
using CharacterState = EnemiesController::CharacterState;

namespace {

class ObstaclesTest : public combat::CombatTest {
protected:
    Hazard& AddHazard(Vec3 at, float yaw, engine::Vec2 half) {
        auto& object = engine::GameObject::Create("Hazard");
        object.transform().SetPosition(at);
        object.transform().SetEulerAngles(Vec3(0.f, yaw, 0.f));
        auto& hazard = object.AddComponent<Hazard>();
        hazard.half = half;
        return hazard;
    }
    Spinner& AddSpinner(Vec3 at, float length, float speed, float angle) {
        auto& object = engine::GameObject::Create("Spinner");
        object.transform().SetPosition(at);
        auto& spinner = object.AddComponent<Spinner>();
        spinner.length = length;
        spinner.speed = speed;
        spinner.angle = angle;
        return spinner;
    }
    /// An enemy of role `Role` at `at` with `health`, standing (it wakes only within a unit).
    template <class Role>
    Role& AddRole(Vec3 at, int health) {
        auto& object = engine::GameObject::Create("Hostile");
        object.SetTag("enemies");
        object.transform().SetPosition(at);
        auto& role = object.AddComponent<Role>();
        role.enemyNavMesh = role;
        role.health = health;
        shoot().enemies.emplace_back(object.transform());
        return role;
    }
};

TEST_F(ObstaclesTest, AHazardStripCoversItsTurnedFootprintOnly) {
    Hazard& strip = AddHazard(Vec3(2.f, 0.f, 10.f), 90.f, engine::Vec2(3.f, 0.5f));
    struct Case {
        const char* what;
        Vec3 point;
        bool covered;
    };
    // Turned a quarter: its 6 units run along world Z, its 1 unit along world X.
    const Case cases[] = {
        {"the middle", {2.f, 0.f, 10.f}, true},       {"near one end", {2.f, 0.f, 12.9f}, true},
        {"past the end", {2.f, 0.f, 13.1f}, false},   {"on the side edge", {2.5f, 0.f, 10.f}, true},
        {"just beside it", {2.6f, 0.f, 10.f}, false}, {"above it", {2.f, 1.4f, 9.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hazard::Covers(strip.transform(), strip.half, c.point), c.covered);
    }
}

TEST_F(ObstaclesTest, AHazardStripFailsTheLevelOnceWhileItIsPlayedOnly) {
    AddHazard(Vec3(0.f, 0.f, 5.f), 0.f, engine::Vec2(2.f, 1.f));
    struct Case {
        const char* what;
        State state;
        Vec3 hero;
        int failures;
    };
    const Case cases[] = {
        {"beside it", State::S1Playing, {0.f, 0.f, 3.9f}, 0},
        {"in it before the first move", State::S0Loading, {0.f, 0.f, 5.f}, 0},
        {"in it after the level ended", State::S2GamePause, {0.f, 0.f, 5.f}, 0},
        {"in it while playing", State::S1Playing, {1.5f, 0.f, 5.5f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failures() = 0;
        Play(c.hero, c.state);
        Step(3);
        EXPECT_EQ(failures(), c.failures);
    }
}

TEST_F(ObstaclesTest, ASpinnersBarTouchesAlongItsLengthOnly) {
    struct Case {
        const char* what;
        float angle;
        Vec3 point;
        bool touched;
    };
    // A bar 4 long about the origin: pointing along +Z at 0 degrees, along +X at 90.
    const Case cases[] = {
        {"on the bar", 0.f, {0.f, 0.f, 1.5f}, true},     {"at its far end", 0.f, {0.f, 0.f, 2.4f}, true},
        {"past its end", 0.f, {0.f, 0.f, 2.5f}, false},  {"beside it", 0.f, {0.5f, 0.f, 1.f}, false},
        {"the other arm", 0.f, {0.3f, 0.f, -1.f}, true}, {"turned a quarter", 90.f, {1.5f, 0.f, 0.f}, true},
        {"turned away", 90.f, {0.f, 0.f, 1.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Spinner::Touches(Vec3(0.f), c.angle, 4.f, c.point), c.touched);
    }
}

TEST_F(ObstaclesTest, ASpinnerTurnsAtItsSpeedAndFailsTheLevelWhenItsBarSweepsOverTheHero) {
    Spinner& spinner = AddSpinner(Vec3(0.f), 4.f, 90.f, 0.f);
    // The hero stands on the +X arm's path: a quarter turn away, a second at 90 degrees a second.
    Play(Vec3(1.5f, 0.f, 0.f));
    StepSeconds(0.5);
    EXPECT_NEAR(spinner.angle, 45.f, 2.f);
    EXPECT_EQ(failures(), 0);
    StepSeconds(0.5);
    EXPECT_EQ(failures(), 1);
}

TEST_F(ObstaclesTest, ABruteShrugsOffEveryHitAndDiesOfItsLast) {
    Play(Vec3(0.f, 0.f, 0.f));
    Brute& brute = AddRole<Brute>(Vec3(0.f, 0.f, 5.f), 3);
    brute.distanceToActive = 1.f;
    const engine::Ref<Brute> ref(brute);
    Step();
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        brute.TakeDame();
        EXPECT_EQ(brute.characterState, CharacterState::Idle) << "no pause in its walk";
        StepSeconds(0.25);
        EXPECT_NEAR(brute.transform().position().z, 5.f, 1e-4f) << "not pushed back";
        EXPECT_NEAR(brute.transform().localScale().x, 1.f, 1e-4f) << "not shrunk";
        EXPECT_EQ(brute.health, 3 - hit);
    }
    brute.TakeDame();
    Step();
    EXPECT_TRUE(ref.IsNone());
}

TEST_F(ObstaclesTest, ARunnerCallsOutOnceTheFirstTimeItSetsOff) {
    Play(Vec3(0.f, 0.f, 0.f));
    Runner& runner = AddRole<Runner>(Vec3(0.f, 0.f, 5.f), 1);
    runner.distanceToActive = 3.f;
    Step();
    TakeSounds();
    struct Case {
        const char* what;
        Vec3 hero;
        int calls;
    };
    const Case cases[] = {{"out of reach", {0.f, 0.f, 0.f}, 0},
                          {"it sets off", {0.f, 0.f, 3.f}, 1},
                          {"it stops", {0.f, 0.f, -5.f}, 0},
                          {"it sets off again", {0.f, 0.f, 3.f}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.hero);
        Step(2);
        int calls = 0;
        for (const std::string& clip : TakeSounds()) calls += clip == "runner_call" ? 1 : 0;
        EXPECT_EQ(calls, c.calls);
    }
}

}  // namespace
