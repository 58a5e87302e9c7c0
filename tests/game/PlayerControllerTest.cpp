// The hero in the shipped gameplay scene, steered through its floating joystick with scripted pointer
// input: play starts on the first movement, the agent follows the stick, the animator triggers of each
// body, weapon switches and their effects, death, the finish, the restart in place, and his template's
// parts, the camera that follows him and the IKControl beside him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameplayScene.h"
#include "content/HeroTemplate.h"
#include "content/levels/weapons/WeaponKinds.h"
#include "engine/Animator.h"
#include "engine/CameraView.h"
#include "engine/CapsuleCollider.h"
#include "engine/ClipLibrary.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Primitive.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/PixelController.h"
#include "game/player/CameraFollow.h"
#include "game/player/FloatingJoystick.h"
#include "game/player/HeroBody.h"
#include "game/player/IKControl.h"
#include "game/player/PlayerController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/ShootController.h"
#include "scenes/SceneNames.h"
#include "services/Profile.h"
#include "tests/support/EngineTest.h"

using engine::Vec2;
using engine::Vec3;
using Weapon = PlayerController::WeaponType;
using State = PlayerController::PlayerState;
using GameState = GameManager::GameState;

namespace {

// Near falls back on this when a check names no tolerance; the camera checks pass 1e-3 and the
// start position 0.15, as those values come from a glide and from a baked surface.
constexpr float Tolerance = 1e-4f;
/// Where the finger goes down; the joystick's ring is 150 canvas units (= pixels here) in radius.
constexpr Vec2 PressPoint{540.f, 700.f};
constexpr float RingRadius = 150.f;

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = Tolerance) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(engine::Quat actual, engine::Quat expected) {
    // Compares by the angle between the two rotations instead of by their components, so the limit
    // below and the failure text are both in degrees.
    const float degrees = engine::Math::Angle(actual, expected);
    if (degrees < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << degrees << " degrees";
}

// Names in the order they were fired, so back() is the latest. The result is a copy: a test can
// fire more triggers and still compare with what it read earlier.
std::vector<std::string> Triggers(const engine::Ref<engine::Animator>& animator) {
    std::vector<std::string> names;
    for (const auto& record : animator->triggerHistory()) names.push_back(record.name);
    return names;
}

// Counts the root itself and then its whole subtree by recursion. Switched-off objects count as
// well: the scene test expects exactly one of each hidden body.
int CountNamed(engine::Transform& root, const std::string& name) {
    int count = root.gameObject().name() == name ? 1 : 0;
    for (int i = 0; i < root.childCount(); ++i) count += CountNamed(root.GetChild(i), name);
    return count;
}

}  // namespace

// Outside the anonymous namespace: the hero's controller lets this fixture reach its run-back choice.
class PlayerControllerTest : public testsupport::EngineTest {
protected:
    // gtest builds a new fixture for each test, so each test starts from a freshly loaded level 1.
    // The scene is registered for its level first and then loaded by name; a test that wants
    // another level repeats both in that order.
    PlayerControllerTest() {
        GameplayScene::Register(1);
        engine::SceneLoader::LoadSingle(Kembra::SceneNames::GetSceneName(Kembra::SceneID::Gameplay));
        Step(2);
    }

    // Each TEST_F body is a class derived from this fixture, and C++ friendship is not inherited,
    // so the tests can reach the controller's choice only through this forwarding member.
    static State RunStateFor(Vec3 move, Vec3 aim) { return PlayerController::RunStateFor(move, aim); }

    /// What turns to aim with `weapon`.
    engine::Transform& AimingBody(Weapon weapon) {
        // The rocket launcher and the machine gun turn their own character model, while the hand
        // guns turn the hero's model node. Checking the wrong one would read a rotation that
        // aiming never touches.
        if (weapon == Weapon::Rocket || weapon == Weapon::MachineGun) return Character(weapon)->transform();
        return *hero().player;
    }

    // Looked up on each call instead of being kept, because some tests load the scene again
    // halfway through and a stored reference would still point at the earlier hero.
    PlayerController& hero() { return *PlayerController::Instance(); }
    /// The model and the animator of the hero's body for `weapon`.
    engine::Ref<engine::GameObject> Character(Weapon weapon) {
        // BodyOf gives null for a weapon without a body, and that becomes an empty Ref here.
        // Callers that dereference the result must therefore ask for a weapon that has a body.
        const HeroBody* body = hero().BodyOf(weapon);
        return body ? body->character : nullptr;
    }
    engine::Ref<engine::Animator> AnimatorOf(Weapon weapon) {
        // The result is also empty for a body that has no animator, such as the tank's, so do not
        // pass that one to Triggers.
        const HeroBody* body = hero().BodyOf(weapon);
        return body ? body->animator : nullptr;
    }
    engine::Ref<engine::GameObject> Effect(std::string_view name) { return Part(name).gameObject(); }
    GameManager& flow() { return *GameManager::Instance(); }
    // The found part is dereferenced at once, so the name must exist below the hero. Effect relies
    // on the same condition.
    engine::Transform& Part(std::string_view name) { return *HeroTemplate::FindPart(hero().transform(), name); }
    Vec3 AgentVelocity() { return hero().navMeshAgent->velocity(); }
    // Searches the level instance, not the hero, and needs a loaded level that has a node of this
    // name.
    engine::Transform& LevelNode(std::string_view name) { return *flow().levelInstance->transform().Find(name); }
    Vec3 StartPosition() { return LevelNode("HeroStart").position(); }

    /// Finger down and held still: the ring appears under it, no input yet.
    void Touch() {
        // The press gets a frame of its own, so the ring is already placed when Steer moves the
        // pointer away from it.
        Press(PressPoint);
        Step();
    }
    /// Holds the stick at `direction` (each component a fraction of the ring's radius) for one frame.
    void Steer(Vec2 direction) {
        // Measured from the press point, not from the pointer's last place, so repeated calls do
        // not add up: (0.5, 0) puts the pointer at (540 + 0.5 * 150, 700) = (615, 700) every time.
        // Needs a Touch before it.
        engine::Input::PointerMoveTo(PressPoint + direction * RingRadius);
        Step();
    }
    void LetGo() {
        // Lifting the finger where it already is adds no movement of its own; the frame that
        // follows lets the hero react to the release.
        Release(engine::Input::pointerPosition());
        Step();
    }
    // Takes two frames, one for the press and one for the move, and leaves the finger down. The
    // caller must LetGo before it presses again.
    void RunRight() {
        Touch();
        Steer({0.5f, 0.f});
    }
};

TEST_F(PlayerControllerTest, FirstMovementStartsPlayAndMovesTheHeroInThatFrame) {
    ASSERT_NE(PlayerController::Instance(), nullptr);
    EXPECT_EQ(flow().gameState, GameState::S0Loading);
    Touch();
    // Half a second with the finger down but unmoved, to show that it is a direction, not a touch,
    // that starts play.
    StepSeconds(0.5);
    EXPECT_EQ(flow().gameState, GameState::S0Loading) << "a finger held still is no movement";
    EXPECT_TRUE(Triggers(hero().animator).empty());

    Steer({0.5f, 0.f});
    EXPECT_EQ(flow().gameState, GameState::S1Playing);
    EXPECT_EQ(hero().playerState, State::Run);
    // Half the stick times the agent's speed of 6 gives 3 units a second, and right on the screen
    // is +X in the world. The velocity is already set in the frame that started play.
    EXPECT_TRUE(Near(AgentVelocity(), Vec3(3.f, 0.f, 0.f))) << "(0.5, 0) at speed 6";
    ASSERT_EQ(Triggers(hero().animator), std::vector<std::string>{"GunRun"});
    // The trigger carries the number of the frame that just ran, so the animation starts together
    // with the movement and not a frame later.
    EXPECT_EQ(hero().animator->triggerHistory().back().frame, engine::Time::frameCount());
    // The model has turned all the way to the movement direction within this single frame, without
    // easing.
    EXPECT_TRUE(SameRotation(hero().player->rotation(), engine::Math::LookRotation(Vec3(1.f, 0.f, 0.f))));

    const float x = hero().transform().position().x;
    Step();
    // At 60 frames a second one frame covers 3 / 60 = 0.05 units, so 0.04 leaves a little room
    // while still failing for a hero who stands still.
    EXPECT_GT(hero().transform().position().x, x + 0.04f) << "moves at 3 units a second";
    EXPECT_NEAR(hero().transform().position().z, StartPosition().z, 1e-3f);
}

TEST_F(PlayerControllerTest, ReleasingFiresTheIdleTriggerOnceAndThenNothing) {
    RunRight();
    Steer({0.f, 1.f});  // still running: a new direction is no new state
    LetGo();
    EXPECT_EQ(hero().playerState, State::Idle);
    // The agent is stopped in the very frame of the release; he does not coast.
    EXPECT_TRUE(Near(AgentVelocity(), Vec3(0.f)));
    const std::vector<std::string> expected{"GunRun", "GunIdle"};
    EXPECT_EQ(Triggers(hero().animator), expected);
    // Sixty more idle frames must add nothing to the list, since triggers belong to a change of
    // state and not to each frame spent in it.
    StepSeconds(1.0);
    EXPECT_EQ(Triggers(hero().animator), expected);
}

TEST_F(PlayerControllerTest, TheFrameAfterASwitchOnlySettlesTheNewBodyAndTheNextMovesAgain) {
    RunRight();
    // No frame runs between this call and the checks below, so the weapon, the bodies and the
    // effect must all have changed inside the call itself.
    hero().UnlockItem(Weapon::MachineGun);
    EXPECT_EQ(hero().weaponType, Weapon::MachineGun);
    // For a weapon other than the tank, lastWeaponType becomes the new weapon, while
    // lastActiveCharacter still names the body he just left. With the tank the weapon field keeps
    // the earlier weapon instead; the tank test checks that side.
    EXPECT_EQ(hero().lastWeaponType, Weapon::MachineGun) << "set before the bodies are switched off";
    EXPECT_EQ(hero().lastActiveCharacter, Character(Weapon::Gun));
    // This state lasts until the next frame, which turns it into Idle without reading the stick.
    EXPECT_EQ(hero().playerState, State::ChangeWeapon);
    EXPECT_FALSE(Character(Weapon::Gun)->activeSelf());
    EXPECT_TRUE(Character(Weapon::MachineGun)->activeSelf());
    EXPECT_TRUE(Effect("SpinningLightEffect")->activeSelf());
    EXPECT_FALSE(Effect("SpinningLifeEffect")->activeSelf());
    const engine::Quat before = Character(Weapon::MachineGun)->transform().rotation();

    Steer({0.5f, 0.f});
    EXPECT_EQ(hero().playerState, State::Idle);
    EXPECT_TRUE(Triggers(AnimatorOf(Weapon::MachineGun)).empty());
    EXPECT_TRUE(SameRotation(Character(Weapon::MachineGun)->transform().rotation(), before)) << "not steered";

    // The stick is exactly where it was a frame ago. Only the elapsed frame makes the difference,
    // so the held finger needs no new press after a switch.
    Steer({0.5f, 0.f});
    EXPECT_EQ(hero().playerState, State::Run);
    EXPECT_EQ(Triggers(AnimatorOf(Weapon::MachineGun)), std::vector<std::string>{"MGRun"});
    EXPECT_TRUE(Near(AgentVelocity(), Vec3(3.f, 0.f, 0.f)));
    EXPECT_TRUE(SameRotation(Character(Weapon::MachineGun)->transform().rotation(),
                             engine::Math::LookRotation(Vec3(1.f, 0.f, 0.f))));
    // The list still ends at GunRun: the switch sends no idle trigger to the body being left.
    EXPECT_EQ(Triggers(hero().animator), std::vector<std::string>{"GunRun"}) << "the hand guns' body is off";
}

// A pad can only sell a weapon the level file names, and every such weapon gives the hero a body; a
// number without one (a stand-in's pad) changes nothing and says so.
TEST_F(PlayerControllerTest, APadOfAWeaponHeHasNoBodyForLeavesHimAsHeIsAndSaysSo) {
    // An enum class can hold any value of its underlying type, so 42 is a legal WeaponType even
    // though no body has it.
    hero().UnlockItem(Weapon{42});
    EXPECT_EQ(hero().weaponType, Weapon::Gun);
    EXPECT_TRUE(Character(Weapon::Gun)->activeSelf());
    EXPECT_EQ(hero().playerState, State::Idle);
    EXPECT_EQ(log.Count("[PlayerController] No body for weapon 42; the hero keeps his weapon"), 1);
    hero().UnlockItem(Weapon::Gun);
    // The count covers the whole log and is still the one warning from weapon 42, so asking for
    // the hand guns while he holds them passes silently.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1) << "the hand guns he holds are no pad's weapon";
}

TEST_F(PlayerControllerTest, TankExpiryRestoresTheWeaponHeldBeforeTheTank) {
    struct Case {
        const char* name;
        Weapon before;
    };
    // The hand guns are the weapon he starts with and the machine gun is one he had to switch to,
    // so the expiry is checked against both kinds of earlier weapon.
    for (const Case c : {Case{"hand guns", Weapon::Gun}, Case{"machine gun", Weapon::MachineGun}}) {
        SCOPED_TRACE(c.name);
        // Brings each case back to the hand guns in an idle state, whatever the case before it
        // left behind.
        hero().RestartGame();
        Step();
        hero().UnlockItem(c.before);
        Step();
        // Taken before the tank replaces it, so the checks below compare with the body he really
        // held.
        const engine::Ref<engine::GameObject> body = Character(c.before);

        hero().UnlockItem(Weapon::Tank);
        EXPECT_EQ(hero().weaponType, Weapon::Tank);
        // The tank does not overwrite the remembered weapon. This is what allows its expiry to
        // find the way back.
        EXPECT_EQ(hero().lastWeaponType, c.before);
        EXPECT_EQ(hero().lastActiveCharacter, body);
        EXPECT_TRUE(Character(Weapon::Tank)->activeSelf());
        EXPECT_FALSE(body->activeSelf());
        EXPECT_TRUE(Effect("SpinningLifeEffect")->activeSelf());
        Step();  // the frame that settles the new body polls no joystick

        // As a tank he moves, but no body of his fires a trigger and the hands stay free.
        const std::size_t gunTriggers = hero().animator->triggerHistory().size();
        RunRight();
        Steer({0.5f, 0.f});
        EXPECT_TRUE(Near(AgentVelocity(), Vec3(3.f, 0.f, 0.f)));
        EXPECT_EQ(hero().animator->triggerHistory().size(), gunTriggers);
        // Empty in the second case too: he never moved with the machine gun, and the frame that
        // settles a new body fires no trigger.
        EXPECT_TRUE(Triggers(AnimatorOf(Weapon::MachineGun)).empty());
        EXPECT_EQ(hero().iKLeftHand->weight, 0.f);
        EXPECT_EQ(hero().iKRightHand->weight, 0.f);
        LetGo();

        // Called directly instead of waiting for the tank's time to run out. The bodies are
        // swapped back inside the call, with no frame needed.
        hero().TankExpired();
        EXPECT_FALSE(Character(Weapon::Tank)->activeSelf());
        EXPECT_TRUE(body->activeSelf());
        EXPECT_EQ(hero().weaponType, c.before);
    }
}

TEST_F(PlayerControllerTest, DyingFiresDieOnTheHeldBodyOnlyHidesTheColumnAndStopsHim) {
    struct Case {
        const char* name;
        Weapon weapon;
        int gunDies, rocketDies, machineGunDies;
    };
    // The three numbers are the expected Die triggers on the hand guns', the rocket launcher's and
    // the machine gun's animator. The tank has none of its own, so all three stay at 0 for it.
    const std::vector<Case> cases = {
        {"hand guns", Weapon::Gun, 1, 0, 0},
        {"machine gun", Weapon::MachineGun, 0, 0, 1},
        {"rocket launcher", Weapon::Rocket, 0, 1, 0},
        {"tank", Weapon::Tank, 0, 0, 0},
    };
    auto dies = [](const engine::Ref<engine::Animator>& animator) {
        int count = 0;
        for (const auto& name : Triggers(animator)) count += name == "Die" ? 1 : 0;
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case gives a living hero and empty trigger lists, so the counts of
        // 0 and 1 are not mixed with those of the case before.
        engine::SceneLoader::LoadSingle(Kembra::SceneNames::GetSceneName(Kembra::SceneID::Gameplay));
        Step(2);
        hero().UnlockItem(c.weapon);
        Step();
        flow().LevelFailed();  // the level flow's failure is what kills him
        EXPECT_EQ(hero().playerState, State::Dead);
        EXPECT_FALSE(hero().stackPixel->gameObject().activeSelf());
        EXPECT_EQ(dies(hero().animator), c.gunDies);
        EXPECT_EQ(dies(AnimatorOf(Weapon::Rocket)), c.rocketDies);
        EXPECT_EQ(dies(AnimatorOf(Weapon::MachineGun)), c.machineGunDies);

        flow().gameState = GameState::S1Playing;  // even unpaused, the dead stay down
        RunRight();
        EXPECT_EQ(hero().playerState, State::Dead);
        // The stick is held at half right, which gives a living hero 3 units a second; the dead
        // one stays at zero.
        EXPECT_TRUE(Near(AgentVelocity(), Vec3(0.f)));
        LetGo();
    }
}

// The level ends while the finger is down: the joystick lets go and its ring is not left drawn behind
// the result panel, however the finger moves or presses again.
class JoystickAtTheEnd : public PlayerControllerTest, public testing::WithParamInterface<bool> {};

TEST_P(JoystickAtTheEnd, LetsGoAndHides) {
    auto& stick = *hero().joystick;
    // The joystick is held through its base type, while the ring belongs to FloatingJoystick. The
    // cast is unchecked; the scene test confirms the real type with a dynamic_cast.
    auto* ring = static_cast<FloatingJoystick&>(stick).background.Get();
    RunRight();
    ASSERT_TRUE(ring->gameObject().activeSelf());
    if (GetParam())
        flow().LevelCompleted();
    else
        flow().LevelFailed();
    // The joystick learns that the level has ended in its own next frame, so the checks must wait
    // for this step.
    Step();
    EXPECT_FALSE(stick.Touched());
    EXPECT_FALSE(ring->gameObject().activeSelf());
    EXPECT_EQ(stick.Direction(), Vec2(0.f));
    // The scripted pointer is still down here, although the joystick has dropped it. Moving it
    // must not bring the ring back, and neither must the release and new press that follow.
    Steer({0.f, 1.f});
    LetGo();
    Touch();
    EXPECT_FALSE(ring->gameObject().activeSelf()) << "a new press shows nothing either";
    LetGo();
}

// Runs the test once for each ending; the name function turns true into Completed and false into
// Failed, so a failing run shows which ending it was.
INSTANTIATE_TEST_SUITE_P(PlayerControllerTest, JoystickAtTheEnd, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Completed" : "Failed");
                         });

// Paused, game time stands, the hero lets go and the figures stop counting; resumed, all goes on.
TEST_F(PlayerControllerTest, PausingStopsGameTimeAndTheHeroUntilResumed) {
    RunRight();
    StepSeconds(0.5);
    // Play began with RunRight's movement a frame before the half second, hence about 0.5 with
    // some room. The value is kept to show that the count stands still during the pause.
    const float played = flow().tally().playSeconds;
    EXPECT_NEAR(played, 0.5f, 0.05f);
    flow().Pause();
    EXPECT_TRUE(flow().IsPaused());
    EXPECT_FALSE(flow().AcceptsInput());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Step();
    EXPECT_FALSE(hero().joystick->Touched()) << "the finger lets go";
    // Read after the frame in which the joystick lets go, so only movement during the pause itself
    // would show as a difference.
    const Vec3 at = hero().transform().position();
    Steer({0.5f, 0.f});
    Step(30);  // half a second of frames; game time does not pass
    EXPECT_TRUE(Near(hero().transform().position(), at));
    EXPECT_FLOAT_EQ(flow().tally().playSeconds, played);

    flow().Resume();
    EXPECT_FALSE(flow().IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // The scripted finger has been down since before the pause, so it must be lifted before
    // RunRight can make a new press.
    LetGo();
    RunRight();
    StepSeconds(0.5);
    // Half a second at 3 units a second is about 1.5 units, so more than 1 shows that he runs at
    // full pace again.
    EXPECT_GT(hero().transform().position().x, at.x + 1.f);
    EXPECT_GT(flow().tally().playSeconds, played + 0.4f);
}

TEST_F(PlayerControllerTest, EnteringTheFinishWinsAndCompletesTheLevelOncePerEntry) {
    auto* profile = Kembra::Profile::Instance();
    // The test counts up from level 1: each entry adds one, giving 2 after the first and 3 after
    // the second.
    ASSERT_EQ(profile->Level(), 1);
    const Vec3 finish = LevelNode("Finish").position();
    const Vec3 before = StartPosition();
    auto wins = [this] {
        int count = 0;
        for (const auto& name : Triggers(hero().animator)) count += name == "Win" ? 1 : 0;
        return count;
    };

    // Set down in the finish directly instead of running there; the entry is noticed in the frame
    // that follows.
    hero().transform().SetPosition(finish);
    Step();
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(profile->Level(), 2);
    EXPECT_EQ(flow().gameState, GameState::S2GamePause);
    EXPECT_EQ(hero().playerState, State::Idle) << "winning changes no state";
    StepSeconds(0.5);
    EXPECT_EQ(wins(), 1) << "standing in the finish is one entry";
    EXPECT_EQ(profile->Level(), 2);

    // Paused, the stick does nothing (pressed beside the result panel's button, which a press would click).
    const Vec2 beside(100.f, 300.f);
    Press(beside);
    Step();
    // Half the ring's radius to the right, 75 pixels, is the same deflection that makes him run
    // during play.
    engine::Input::PointerMoveTo(beside + Vec2(0.5f * RingRadius, 0.f));
    Step();
    EXPECT_EQ(hero().playerState, State::Idle);
    LetGo();

    // He has to leave the finish before a second entry can count, and the frames give the scene
    // time to notice that he is out.
    hero().transform().SetPosition(before);
    Step(2);
    hero().transform().SetPosition(finish);
    Step(2);
    EXPECT_EQ(wins(), 2);
    EXPECT_EQ(profile->Level(), 3);
}

TEST_F(PlayerControllerTest, RestartGoesBackToTheHandGunsAtTheOriginWithTheColumnShown) {
    // The hand guns show a restart without a change of body, the rocket launcher one that must
    // also swap the bodies.
    for (const Weapon weapon : {Weapon::Gun, Weapon::Rocket}) {
        SCOPED_TRACE(static_cast<int>(weapon));
        RunRight();
        LetGo();
        hero().UnlockItem(weapon);
        Step();
        // Kills the hero alone, without failing the level, so the game is not paused and he can
        // run again in the second round.
        hero().ChangeAnimationDie();
        Step();
        ASSERT_FALSE(hero().stackPixel->gameObject().activeSelf());

        // The weapon, the bodies, the rotation and the column are checked before a frame runs, so
        // the call must set them at once. The position and the animation state are read only after
        // the next Step.
        hero().RestartGame();
        EXPECT_EQ(hero().weaponType, Weapon::Gun);
        EXPECT_EQ(hero().playerState, State::Idle);
        EXPECT_TRUE(Character(Weapon::Gun)->activeSelf());
        EXPECT_FALSE(Character(Weapon::Rocket)->activeSelf());
        EXPECT_TRUE(hero().stackPixel->gameObject().activeSelf());
        EXPECT_TRUE(SameRotation(hero().transform().rotation(), engine::Math::Identity()));
        EXPECT_EQ(hero().pixelController->stackPixel, hero().stackPixel);
        Step();
        EXPECT_TRUE(Near(hero().transform().position(), Vec3(0.f))) << "glided to the origin";
        EXPECT_EQ(hero().animator->currentState(), "GunIdle") << "back on his feet";
        // The restart leaves him at the origin, so he is put back on the start for the next round.
        hero().transform().SetPosition(StartPosition());
        Step();
    }
}

TEST_F(PlayerControllerTest, EachSwitchEffectGoesOffThreeSecondsAfterTheSwitchThatShowedIt) {
    // The first value is the light effect, shown for the guns' switches, and the second the life
    // effect, shown for the tank's.
    auto shown = [this] {
        return std::vector<bool>{Effect("SpinningLightEffect")->activeSelf(),
                                 Effect("SpinningLifeEffect")->activeSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
    hero().UnlockItem(Weapon::Rocket);
    StepSeconds(2.0);
    hero().UnlockItem(Weapon::Tank);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
    // The rocket came at 0 s and the tank at 2.0 s, so this is 2.9 s, just before the rocket's
    // three seconds are over.
    StepSeconds(0.9);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
    // Now 3.1 s. The tank's effect has been shown for only 1.1 s, yet it goes off as well.
    StepSeconds(0.2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false})) << "the rocket's routine switches off the tank's effect too";

    // From 3.1 s to 5.2 s, past the end of the tank's routine at 5.0 s. Switching earlier would
    // let that routine cut the machine gun's effect short.
    StepSeconds(2.1);  // past the tank's own routine
    hero().UnlockItem(Weapon::MachineGun);
    StepSeconds(2.9);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
    StepSeconds(0.2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
}

TEST_F(PlayerControllerTest, RunsBackOnlyWhenMovingAwayFromTheAim) {
    struct Case {
        Vec3 move, aim;
        State expected;
    };
    const Vec3 ahead(0.f, 0.f, 1.f);
    // The expected states follow the sign of the dot product of move and aim: (-0.6, -0.1) against
    // +Z gives -0.1 and runs back, (-0.6, 0.1) gives 0.1 and runs forward. Zero, whether from a
    // perpendicular move or a missing aim, counts as Run. The aim's length does not matter, as the
    // rows with 3 show.
    const std::vector<Case> cases = {
        {{0.f, 0.f, -1.f}, ahead, State::RunBack},
        {{1.f, 0.f, 0.f}, ahead, State::Run},  // perpendicular: equally far from both
        {{0.f, 0.f, 1.f}, ahead, State::Run},
        {{-0.6f, 0.f, -0.1f}, ahead, State::RunBack},
        {{-0.6f, 0.f, 0.1f}, ahead, State::Run},
        {{0.5f, 0.f, 0.f}, {3.f, 0.f, 0.f}, State::Run},
        {{-0.5f, 0.f, 0.f}, {3.f, 0.f, 0.f}, State::RunBack},
        {{0.f, 0.f, -1.f}, Vec3(0.f), State::Run},  // no aim
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunStateFor(c.move, c.aim), c.expected)
            << "move (" << c.move.x << ", " << c.move.z << ") aim (" << c.aim.x << ", " << c.aim.z << ")";
}

TEST_F(PlayerControllerTest, TheSceneGivesTheHeroHisStartParentJoystickAndCamera) {
    engine::Transform& root = hero().transform();
    EXPECT_EQ(root.gameObject().name(), "Player");
    EXPECT_TRUE(root.gameObject().CompareTag("Player"));
    EXPECT_TRUE(Near(root.position(), StartPosition(), 0.15f)) << "feet on the baked surface";
    EXPECT_TRUE(SameRotation(root.rotation(), LevelNode("HeroStart").rotation()));
    const auto* marker = LevelNode("HeroStart").gameObject().GetComponent<LevelMarker>();
    ASSERT_NE(marker, nullptr);
    // Field returns -1 if the marker does not carry the value. The check after this one asks for
    // more than 0, so a level without a pixel rate cannot pass by having -1 on both sides.
    EXPECT_EQ(hero().pixelController->pixelRate, static_cast<int>(marker->Field("pixelRate", -1.f)));
    EXPECT_GT(hero().pixelController->pixelRate, 0);

    // These parts are looked up by name, so each must exist exactly once below the hero: a missing
    // one breaks the lookup and a second one makes it ambiguous.
    for (const char* name : {"Model",
                             "GunCharacter",
                             "LeftGun",
                             "RightGun",
                             "LeftTarget",
                             "RightTarget",
                             "RocketCharacter",
                             "MachineGunCharacter",
                             "TankCharacter",
                             "TopTank",
                             "LeftGunPos",
                             "LeftTargetPos",
                             "RightGunPos",
                             "RightTargetPos",
                             "StackPoint",
                             "StackAnchor",
                             "RocketStack",
                             "MachineGunStack",
                             "SpinningLightEffect",
                             "SpinningLifeEffect",
                             "RocketLauncher",
                             "MachineGun"})
        EXPECT_EQ(CountNamed(root, name), 1) << name;
    EXPECT_EQ(&Part("Model"), hero().player.Get());
    EXPECT_EQ(&Part("LeftTarget"), hero().leftTarget.Get());
    EXPECT_EQ(&Part("StackAnchor"), hero().stackPixel.Get());
    EXPECT_EQ(hero().pixelController->stackPixel, hero().stackPixel);
    // Two different nodes are in play: the level flow holds StackPoint, while the hero and his
    // pixel controller hold StackAnchor.
    EXPECT_EQ(flow().stackPixel.Get(), &Part("StackPoint"));
    EXPECT_EQ(flow().player.Get(), &hero());
    EXPECT_EQ(hero().pixelController->pixelPrefab, "Pixel");
    EXPECT_EQ(hero().pixelController->pixelItemPrefab, "PixelItem");
    EXPECT_EQ(hero().pixelController->pixelPiecePrefab, "PixelPiece");
    EXPECT_EQ(hero().navMeshAgent->speed, 6.f);
    auto* volume = root.gameObject().GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);

    // A body for every weapon, in the weapons' order; only the hand guns' shows at start, and the
    // effects wait for a switch.
    const auto& weapons = WeaponKinds::Instance().all();
    // Both sizes are asserted first, because the loop uses one index for all three lists and would
    // otherwise read past the end of a shorter one.
    ASSERT_EQ(hero().bodies.size(), weapons.size());
    ASSERT_EQ(hero().characters.size(), weapons.size());
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        EXPECT_EQ(hero().bodies[i].weaponType, weapons[i]->Id()) << i;
        EXPECT_EQ(hero().characters[i], hero().bodies[i].character) << i;
    }
    EXPECT_TRUE(Character(Weapon::Gun)->activeInHierarchy());
    for (const auto& hidden : {Character(Weapon::Rocket), Character(Weapon::MachineGun), Character(Weapon::Tank),
                               Effect("SpinningLightEffect"), Effect("SpinningLifeEffect")})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_EQ(Character(Weapon::Tank)->GetComponent<engine::Animator>(), nullptr);

    // Loose pieces stay put: their parent is under the view, not under the moving hero.
    ASSERT_TRUE(hero().pixelParent);
    EXPECT_EQ(hero().pixelParent->gameObject().name(), "PixelParent");
    EXPECT_FALSE(hero().pixelParent->IsChildOf(root));
    EXPECT_EQ(hero().pixelParent->parent(), &Gameplay::Instance()->transform());
    ASSERT_TRUE(hero().joystick);
    EXPECT_NE(dynamic_cast<FloatingJoystick*>(hero().joystick.Get()), nullptr);

    // Every trigger the controller fires has a state to go to on its body, with a clip to play.
    EXPECT_EQ(hero().animator, AnimatorOf(Weapon::Gun));
    for (const HeroBody& body : hero().bodies) {
        EXPECT_EQ(body.animator.IsNone(), body.style == HeroBody::Style::Vehicle) << "only a vehicle has no animator";
        if (!body.animator) continue;
        const auto& controller = *body.animator->controller();
        EXPECT_TRUE(controller.Problems().empty()) << body.animator->gameObject().name();
        // Each motion has a trigger for when he is firing and one for when he is not, so every
        // body with an animator must know six of them besides Die and Win.
        for (const HeroBody::Motion& motion : {body.motions.idle, body.motions.run, body.motions.runBack})
            for (std::string_view trigger : {motion.firing, motion.otherwise}) {
                EXPECT_FALSE(trigger.empty()) << body.animator->gameObject().name();
                EXPECT_TRUE(controller.Listens(trigger)) << trigger;
            }
        for (std::string_view trigger : {"Die", "Win"}) EXPECT_TRUE(controller.Listens(trigger)) << trigger;
        for (const auto& state : controller.states())
            EXPECT_TRUE(engine::ClipLibrary::Current().Contains(state.clip)) << state.clip;
    }
    // Covers everything logged since the fixture loaded the scene, so building the hero and the
    // level must itself be free of complaints.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning) + log.Count(engine::Log::Level::Error), 0);
}

TEST_F(PlayerControllerTest, TheCameraGlidesAfterTheHeroAndSettlesAtItsOffset) {
    auto* camera = engine::SceneLoader::FindFirstObjectOfType<CameraFollow>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target.Get(), &hero().transform());
    const Vec3 offset = camera->offset;
    const engine::Quat view = camera->transform().rotation();
    EXPECT_TRUE(Near(camera->transform().position(), hero().transform().position() + offset, 1e-3f));

    RunRight();
    StepSeconds(0.5);
    // The place where the camera would settle minus the place where it is. He runs towards +X, so
    // a positive x means that the camera trails him.
    const Vec3 lag = hero().transform().position() + offset - camera->transform().position();
    EXPECT_GT(lag.x, 0.05f) << "follows behind a running hero";
    LetGo();
    StepSeconds(2.0);
    EXPECT_TRUE(Near(camera->transform().position(), hero().transform().position() + offset, 1e-3f));
    EXPECT_TRUE(SameRotation(camera->transform().rotation(), view)) << "never turns";
}

// In any window, a phone's upright one included, the track's whole width is in view at the hero's
// depth and the hero stands in the lower third of the screen.
TEST_F(PlayerControllerTest, TheCameraFitsTheTrackToTheWindowsWidthWithTheHeroInTheLowerThird) {
    auto* camera = engine::SceneLoader::FindFirstObjectOfType<CameraFollow>();
    ASSERT_NE(camera, nullptr);
    const engine::Transform& ground = LevelNode("ground");
    // Half the ground's width plus 0.5 units of margin, so the edges checked below lie a little
    // outside the track itself.
    const float halfTrack = 0.5f * ground.gameObject().GetComponent<engine::Primitive>()->size.x + 0.5f;
    struct Window {
        int width, height;
    };
    // Upright, wide, square and very wide windows; the first two differ only in pixels, not in
    // shape.
    for (const Window w :
         {Window{540, 960}, Window{1080, 1920}, Window{1280, 720}, Window{720, 720}, Window{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        engine::Screen::SetSize(w.width, w.height);
        // The camera glides to its new place after a change of size, so the view is read only once
        // it has had time to settle.
        StepSeconds(2.0);
        const engine::CameraView view = engine::CameraView::From(camera->transform());
        const Vec2 screen(static_cast<float>(w.width), static_cast<float>(w.height));
        const Vec3 feet = hero().transform().position();
        // Screen y counts upwards from the bottom, which is why a third of the height is the lower
        // third. This local hides the fixture's hero() for the rest of the loop body, so his
        // position is read before it.
        const Vec3 hero = view.WorldToScreen(feet, screen);
        EXPECT_NEAR(hero.y / screen.y, 1.f / 3.f, 0.02f) << "the hero in the lower third";
        EXPECT_NEAR(hero.x / screen.x, 0.5f, 0.02f);
        for (const float side : {-1.f, 1.f}) {
            // The edges are taken at the hero's own depth, since perspective makes the visible
            // width differ with distance. The track is centred on x = 0, so one half width serves
            // both sides.
            const Vec3 edge = view.WorldToScreen(Vec3(side * halfTrack, 0.f, feet.z), screen);
            EXPECT_GE(edge.x, 0.f) << "side " << side;
            EXPECT_LE(edge.x, screen.x) << "side " << side;
        }
        EXPECT_TRUE(SameRotation(camera->transform().rotation(), camera->ViewRotation())) << "never turns";
    }
}

TEST_F(PlayerControllerTest, IKControlFiresTheMachineGunTriggersAndEasesTowardsAHeading) {
    IKControl* control = IKControl::Instance();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->animator, AnimatorOf(Weapon::MachineGun));
    // The hero still holds the hand guns, so the machine gun's body is switched off here; its
    // animator records the triggers all the same.
    control->ChangeState(IKControl::State::Run);
    control->ChangeState(IKControl::State::Idle);
    EXPECT_EQ(Triggers(AnimatorOf(Weapon::MachineGun)), (std::vector<std::string>{"MGRun", "MGIdle"}));
    EXPECT_EQ(log.Count("MGIdle"), 1);

    const engine::Quat start = control->transform().rotation();
    const Vec3 heading(1.f, 0.f, 0.f);
    control->LookAt(heading);
    // No frame passes between LookAt and this line, so deltaTime is the same value the call used
    // and the expected fraction of the turn matches exactly.
    const float factor = engine::Time::deltaTime() * control->rotateSpeed;
    EXPECT_TRUE(SameRotation(control->transform().rotation(),
                             engine::Math::Lerp(start, engine::Math::LookRotation(heading), factor)));
}

// With the weapons on him: the rocket launcher firing at an enemy straight ahead along +Z makes a
// movement away from it a run back, with the firing variants of the triggers, and the hands' IK on.
TEST_F(PlayerControllerTest, FiringRocketLauncherRunsBackWhenMovingAwayFromItsTarget) {
    hero().UnlockItem(Weapon::Rocket);
    Step(2);
    auto& enemy = engine::GameObject::Create("TargetEnemy");
    enemy.SetTag("enemies");
    const Vec3 ahead = hero().transform().position() + Vec3(0.f, 0.f, 2.f);
    enemy.transform().SetPosition(ahead);
    ASSERT_NE(hero().shootController.Get(), nullptr);
    // The enemy is put straight into the list that the shooting code aims from, so the test does
    // not depend on the level's own enemies coming near.
    hero().shootController->enemies.emplace_back(enemy.transform());
    StepSeconds(0.4);  // the launcher loads before its first search

    struct Case {
        const char* name;
        Vec2 stick;
        State state;
        const char* trigger;
    };
    const std::vector<Case> cases = {
        {"away from the target", {0.f, -0.5f}, State::RunBack, "RocketShootBack"},
        {"across the aim", {0.5f, 0.f}, State::Run, "RocketShootRun"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved him, so the enemy is set 2 units ahead again; otherwise the
        // aim would no longer point along +Z.
        enemy.transform().SetPosition(hero().transform().position() + Vec3(0.f, 0.f, 2.f));
        Touch();
        Steer(c.stick);
        EXPECT_TRUE(hero().isShooting);
        EXPECT_EQ(hero().playerState, c.state);
        // Stick down moves him along -Z, against the aim, and gives the back variant; stick right
        // is perpendicular to it and counts as a plain run.
        EXPECT_EQ(Triggers(AnimatorOf(Weapon::Rocket)).back(), c.trigger);
        EXPECT_FLOAT_EQ(hero().iKLeftHand->weight, 1.f);
        EXPECT_FLOAT_EQ(hero().iKRightHand->weight, 1.f);
        LetGo();
        // The enemy is still in range after the release, so he comes to rest with the firing
        // variant of the idle trigger.
        EXPECT_EQ(Triggers(AnimatorOf(Weapon::Rocket)).back(), "RocketShootIdle");
    }
}

// Every body aims by turning about the vertical axis only: an enemy far above or below him (on a ramp,
// a boss towering over him) never tips him over, standing or running.
TEST_F(PlayerControllerTest, EveryBodyStaysUprightWhileShootingAnEnemyAtAnyHeight) {
    struct Body {
        const char* name;
        Weapon weapon;
    };
    const std::vector<Body> bodies = {
        {"hand guns", Weapon::Gun}, {"rocket launcher", Weapon::Rocket}, {"machine gun", Weapon::MachineGun}};
    auto& enemy = engine::GameObject::Create("TargetEnemy");
    enemy.SetTag("enemies");
    hero().shootController->enemies.emplace_back(enemy.transform());
    for (const auto& body : bodies) {
        // The hand guns come first because he already holds them; the other two need a switch and
        // the frame that settles the new body.
        if (body.weapon != Weapon::Gun) {
            hero().UnlockItem(body.weapon);
            Step(2);
        }
        for (const float height : {-1.f, 0.f, 2.f, 3.5f}) {
            // A stick of zero stands for no touch at all: the tests on stick.y below skip the
            // press, the steering and the release.
            for (const Vec2 stick : {Vec2(0.f), Vec2(0.f, -0.5f)}) {
                SCOPED_TRACE(std::string(body.name) + ", enemy " + std::to_string(height) + " wu above him, " +
                             (stick.y == 0.f ? "standing" : "running back"));
                // Within range of every weapon, ahead and to the side, at that height, keeping up with him
                // for a second (long enough for the hand guns' aim to glide onto it).
                const Vec3 ahead(0.8f, height, 1.2f);
                if (stick.y != 0.f) Touch();
                // Sixty frames are one second. Moving the enemy before each step keeps its offset
                // constant, so the aim has a steady direction to settle on even while he runs.
                for (int frame = 0; frame < 60; ++frame) {
                    enemy.transform().SetPosition(hero().transform().position() + ahead);
                    if (stick.y != 0.f)
                        Steer(stick);
                    else
                        Step();
                }
                EXPECT_TRUE(hero().isShooting);
                const engine::Transform& turned = AimingBody(body.weapon);
                EXPECT_TRUE(Near(turned.up(), Vec3(0.f, 1.f, 0.f), 1e-3f));
                const Vec3 facing = turned.forward();
                // The height is dropped from the enemy's direction before comparing, leaving about
                // (0.55, 0.83) on the ground. A dot product above 0.8 allows an error of up to
                // about 37 degrees.
                EXPECT_GT(glm::dot(facing, engine::Math::Normalized(Vec3(ahead.x, 0.f, ahead.z))), 0.8f)
                    << "faces the enemy across the ground";
                if (stick.y != 0.f) LetGo();
            }
        }
    }
}

// Death drops every pixel he holds as a loose piece at his feet, whole cubes or not.
TEST_F(PlayerControllerTest, DyingDropsEveryHeldPixelAsALoosePiece) {
    PixelController& pixels = *hero().pixelController;
    // With 5 pixels to a cube, the 12 collected below make 2 drawn cubes and leave 2 pixels over,
    // so both kinds of held pixel are present when he dies.
    pixels.pixelRate = 5;
    for (int i = 0; i < 12; ++i) {
        auto& piece = engine::GameObject::Create("Pixel");
        piece.SetTag("pixel");
        piece.transform().SetPosition(hero().transform().position() + Vec3(0.f, 1.f, 0.f));
        // The piece hangs one unit above his feet as a trigger volume, so he collects it in the
        // following step. One piece per frame brings the total to 12.
        piece.AddComponent<engine::CapsuleCollider>(0.2f, 0.2f, Vec3(0.f)).isTrigger = true;
        Step();
    }
    ASSERT_EQ(pixels.totalPixel, 12);
    ASSERT_EQ(pixels.drawnPixel, 2);
    // Loose pieces may already lie under this parent, so the test counts the difference: 12 single
    // pixels, not 2 cubes and a remainder.
    const int before = hero().pixelParent->childCount();
    flow().LevelFailed();
    EXPECT_EQ(hero().pixelParent->childCount() - before, 12);
}

// The agents' separation must not keep enemies off him: one that runs at a hero who stands still and
// does not fire comes within its attack distance and fails the level.
TEST_F(PlayerControllerTest, AnEnemyRunningAtAHeroWhoDoesNotFireReachesHimAndFailsTheLevel) {
    engine::SceneLoader::LoadSingle(Kembra::SceneNames::GetSceneName(Kembra::SceneID::Gameplay));
    Kembra::Profile::Instance()->SetLevel(2);
    // The profile's level and the registered scene must both say 2 before the load; the assertion
    // on levelPlay confirms that the level really changed.
    GameplayScene::Register(2);
    engine::SceneLoader::LoadSingle(Kembra::SceneNames::GetSceneName(Kembra::SceneID::Gameplay));
    Step(2);
    ASSERT_EQ(flow().levelPlay, 2);
    // With no range his weapons reach no enemy, so he does not fire and nothing stops the one
    // running at him.
    for (auto& part : hero().shootController->weapons) part->gunRange = 0.f;
    ASSERT_TRUE(hero().navMeshAgent->Warp(Vec3(0.f, 0.f, 26.f)));
    // Play normally starts with his first movement, but he has to stand still here, so the state
    // is set and the shooting started by hand.
    flow().gameState = GameState::S1Playing;
    hero().shootController->StartGame();
    // Gives the enemy up to 600 frames, ten seconds, and stops as soon as the level has ended. If
    // it never reaches him, the loop still ends and the checks below fail.
    for (int frame = 0; frame < 600 && flow().gameState != GameState::S2GamePause; ++frame) Step();
    EXPECT_EQ(flow().gameState, GameState::S2GamePause);
    EXPECT_EQ(hero().playerState, State::Dead);
}
