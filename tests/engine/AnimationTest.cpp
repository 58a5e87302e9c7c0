/*
 * Tests state machines, clips and two-bone IK by building small box models in code, advancing the
 * engine a frame at a time and reading the bones' transforms back. Controllers and models come
 * from the helpers at the top. A test sets a trigger, weight or target, calls Step, and only then
 * looks at the result, since triggers are used and poses written during a step. A step is a 60th
 * of a second, which is how clip lengths turn into frame counts here. Checks that something was
 * left alone compare exactly, while solved or faded positions get a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationPose.h"
#include "engine/AnimationWorld.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/ClipLibrary.h"
#include "engine/Primitive.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TwoBoneIKConstraint.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Needed for failure messages and trace labels, as the vector is spelled out here component by
// component.
std::string Str(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
    // The limit itself still passes. A NaN in either vector makes the comparison false, so a
    // broken solve is reported as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tolerance << " of " << Str(expected);
}

/// A voxel character: Hero > Hips > (Spine > (Head, ArmL > ForearmL > HandL, ArmR > ForearmR > HandR),
/// LegL, LegR), each part a box, placed somewhere off the origin and turned.
struct Hero {
    // These references read as null once their object is destroyed, which the destruction tests
    // rely on when they compare a bone with nullptr.
    Ref<GameObject> root;
    Ref<Transform> hips, spine, head, armL, forearmL, handL, armR, forearmR, handR, legL, legR;
    Ref<Animator> animator;
};

// The offset is in the parent's space and is set after parenting, so it holds wherever the parent
// stands. The size goes to the box primitive and not to the transform's scale here. Returning the
// transform lets calls be chained into a hierarchy.
Transform& Part(const char* name, Transform& parent, Vec3 at, Vec3 size) {
    GameObject& part = GameObject::Create(name);
    part.transform().SetParent(&parent, false);
    part.transform().SetLocalPosition(at);
    part.AddComponent<Primitive>(Primitive::Shape::Box, size);
    return part.transform();
}

// The upper arm and forearm offsets are 0.3 each, so a hand reaches 0.6 from its ArmL or ArmR;
// targets for IK on the hero have to stay inside that. With no parent given, the root stays at the
// top level. The controller is taken as const, so several heroes can share one.
Hero BuildHero(std::shared_ptr<const AnimatorController> controller, Transform* parent = nullptr) {
    Hero h;
    GameObject& root = GameObject::Create("Hero");
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition({3.f, 0.f, 5.f});
    root.transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    h.root = root;
    Transform& hips = Part("Hips", root.transform(), {0.f, 0.9f, 0.f}, {0.4f, 0.2f, 0.25f});
    Transform& spine = Part("Spine", hips, {0.f, 0.1f, 0.f}, {0.45f, 0.5f, 0.25f});
    h.hips = hips;
    h.spine = spine;
    h.head = Part("Head", spine, {0.f, 0.6f, 0.f}, {0.3f, 0.3f, 0.3f});
    Transform& armL = Part("ArmL", spine, {-0.3f, 0.5f, 0.f}, {0.12f, 0.3f, 0.12f});
    Transform& forearmL = Part("ForearmL", armL, {0.f, -0.3f, 0.f}, {0.1f, 0.3f, 0.1f});
    h.armL = armL;
    h.forearmL = forearmL;
    h.handL = Part("HandL", forearmL, {0.f, -0.3f, 0.f}, {0.1f, 0.1f, 0.1f});
    Transform& armR = Part("ArmR", spine, {0.3f, 0.5f, 0.f}, {0.12f, 0.3f, 0.12f});
    Transform& forearmR = Part("ForearmR", armR, {0.f, -0.3f, 0.f}, {0.1f, 0.3f, 0.1f});
    h.armR = armR;
    h.forearmR = forearmR;
    h.handR = Part("HandR", forearmR, {0.f, -0.3f, 0.f}, {0.1f, 0.1f, 0.1f});
    h.legL = Part("LegL", hips, {-0.12f, -0.1f, 0.f}, {0.15f, 0.8f, 0.15f});
    h.legR = Part("LegR", hips, {0.12f, -0.1f, 0.f}, {0.15f, 0.8f, 0.15f});
    h.animator = root.AddComponent<Animator>(std::move(controller));
    return h;
}

/// The hero's state machine as a content builder would describe it.
std::shared_ptr<AnimatorController> HeroController() {
    // Idle is added first and is the state an animator starts in when nothing calls Play.
    auto c = std::make_shared<AnimatorController>();
    c->AddState({.name = "Idle", .clip = "Idle"})
        .AddState({.name = "Run", .clip = "Run"})
        .AddState({.name = "RunBack", .clip = "RunBack"})
        .AddState(
            {.name = "Shoot", .clip = "Shoot", .loop = false, .exitTo = std::string(AnimatorController::Previous)})
        .AddState({.name = "ShootRun", .clip = "ShootRun"})
        .AddState({.name = "ChangeWeapon", .clip = "ChangeWeapon", .loop = false, .exitTo = "Idle"})
        .AddState({.name = "Die", .clip = "Die", .loop = false})
        .AddState({.name = "Win", .clip = "Win"});
    // The arguments are the state left, the trigger and the state entered. No such transition
    // leaves Die, Win, ShootRun or ChangeWeapon, so a Run trigger set in one of those finds no use
    // there.
    for (const char* from : {"Idle", "RunBack", "Shoot"}) c->AddTransition(from, "Run", "Run");
    for (const char* from : {"Run", "RunBack", "Shoot"}) c->AddTransition(from, "Idle", "Idle");
    for (const char* from : {"Idle", "Run"}) c->AddTransition(from, "RunBack", "RunBack");
    // The restart flag makes a second Shoot during Shoot begin the clip again. Die's transition
    // from any has no such flag: a second Die is used up while the clip's time runs on.
    c->AddTransition({.from = "any", .trigger = "Shoot", .to = "Shoot", .restart = true});
    c->AddTransition("Run", "Shoot", "ShootRun");  // added after the one from any, and still first
    c->AddTransition("Idle", "ChangeWeapon", "ChangeWeapon");
    c->AddAnyTransition("Die", "Die");
    c->AddAnyTransition("Win", "Win");
    return c;
}

/// A controller with one looping state playing `clip`.
std::shared_ptr<AnimatorController> Playing(const std::string& clip) {
    // The state takes the clip's name, and being the only one it is also the start state, so a
    // hero built with this plays the clip without a Play call.
    auto c = std::make_shared<AnimatorController>();
    c->AddState({.name = clip, .clip = clip});
    return c;
}

/// Where a bone hanging down along its local -Y points, in its parent's space.
Vec3 Hanging(const Transform& bone) { return bone.localRotation() * Vec3{0.f, -1.f, 0.f}; }

// Equality is exact, member by member. Comparing two of these therefore asks that a bone kept the
// very same values, not that it came close.
struct LocalPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool operator==(const LocalPose&) const = default;
};
LocalPose PoseOf(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

/// How far a bone is from a pose: degrees of turn plus, counted as degrees, centimetres of offset.
float Departure(const Transform& t, const LocalPose& rest) {
    // An offset of 0.02 with no turn counts as 2, the same as a turn of two degrees. Adding the
    // two lets one threshold serve bones that turn, bones that shift and bones that do both.
    return Math::Angle(t.localRotation(), rest.rotation) + 100.f * glm::length(t.localPosition() - rest.position);
}

/// Fires triggers from gameplay code at given frames.
class Script : public Behaviour {
public:
    // A cue fires on the one frame whose count equals its own, so a cue for a frame already past
    // is skipped. Cues sharing a frame fire in list order.
    struct Cue {
        long long frame;
        const char* trigger;
    };
    Script(Ref<Animator> animator, std::vector<Cue> cues) : animator_(animator), cues_(std::move(cues)) {}

protected:
    // The trigger is set during the frame's update and the animator uses it within the same frame:
    // a cue for frame 3 already shows in the state read after the third step.
    void Update() override {
        for (const Cue& cue : cues_)
            if (cue.frame == Time::frameCount()) animator_->SetTrigger(cue.trigger);
    }

private:
    Ref<Animator> animator_;
    std::vector<Cue> cues_;
};

// The three fixtures add nothing to the shared base; they only sort the tests into suites of their
// own.
class AnimatorFlow : public testsupport::EngineTest {};
class AnimationClips : public testsupport::EngineTest {};
class IKSolve : public testsupport::EngineTest {};

// --- triggers and states ---

TEST_F(AnimatorFlow, TriggerHistoryKeepsEveryTriggerInOrderWithItsFrameAndTheStateFollows) {
    Hero hero = BuildHero(HeroController());
    GameObject::Create("gameplay")
        .AddComponent<Script>(hero.animator, std::vector<Script::Cue>{{3, "Run"}, {6, "Idle"}, {9, "Run"}});
    std::vector<std::string> states;
    for (int i = 0; i < 10; ++i) {
        Step();
        states.push_back(hero.animator->currentState());
    }
    // Entry 0 is frame 1, so the changes at frames 3, 6 and 9 appear at indices 2, 5 and 8.
    EXPECT_EQ(states,
              (std::vector<std::string>{"Idle", "Idle", "Run", "Run", "Run", "Idle", "Idle", "Idle", "Run", "Run"}));
    const auto& history = hero.animator->triggerHistory();
    // Has to stop the test on a mismatch, because the loop below indexes three entries.
    ASSERT_EQ(history.size(), 3u);
    const std::pair<const char*, long long> expected[] = {{"Run", 3}, {"Idle", 6}, {"Run", 9}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(history[i].name, expected[i].first) << i;
        EXPECT_EQ(history[i].frame, expected[i].second) << i;
    }
    EXPECT_EQ(log.Count(Log::Level::Warning), 0) << "the hero's controller is sound";
}

TEST_F(AnimatorFlow, TransitionTableFromStateAndTrigger) {
    struct Case {
        const char* start;
        const char* trigger;
        const char* expected;
        /// The state was entered (again) by the trigger: its clip starts over.
        bool entered;
        /// The trigger waits for a state that uses it.
        bool stillSet;
    };
    const Case cases[] = {
        {"Idle", "Run", "Run", true, false},
        {"Run", "Idle", "Idle", true, false},
        {"Run", "RunBack", "RunBack", true, false},
        {"RunBack", "Run", "Run", true, false},
        {"Idle", "Shoot", "Shoot", true, false},    // from any
        {"Run", "Shoot", "ShootRun", true, false},  // a transition from the state itself beats any
        {"Shoot", "Shoot", "Shoot", true, false},   // any into itself, marked to restart
        {"Run", "Die", "Die", true, false},
        {"Win", "Die", "Die", true, false},
        {"Die", "Die", "Die", false, false},  // any into itself: used up, no restart
        {"Die", "Run", "Die", false, true},   // nothing leaves Die on Run
        {"RunBack", "ChangeWeapon", "RunBack", false, true},
        {"Idle", "Jump", "Idle", false, false},  // no transition listens: only recorded
    };
    // One controller serves every case. Each case gets a new hero, so the state, clip time and
    // waiting triggers of one do not reach the next.
    auto controller = HeroController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.trigger);
        Hero hero = BuildHero(controller);
        hero.animator->Play(c.start);
        // Ten frames carry the clip away from its start. Without them a time of 0 after the
        // trigger would not tell a restarted clip from one that had barely begun.
        Step(10);
        hero.animator->SetTrigger(c.trigger);
        Step();
        EXPECT_EQ(hero.animator->currentState(), c.expected);
        // A state entered in this step reads exactly 0, as its clip does not advance in the frame
        // of entry. Where nothing was entered, about eleven frames (0.18 s) have run, which is
        // past 0.05 for a clip shorter than some 3.6 s.
        if (c.entered)
            EXPECT_EQ(hero.animator->normalizedTime(), 0.f);
        else
            EXPECT_GT(hero.animator->normalizedTime(), 0.05f);
        EXPECT_EQ(hero.animator->IsTriggerSet(c.trigger), c.stillSet);
        EXPECT_EQ(hero.animator->triggerHistory().back().name, c.trigger);
        GameObject::Destroy(hero.root.Get());
    }
}

TEST_F(AnimatorFlow, WaitingTriggerFiresOnceAStateUsesItAndResetClearsIt) {
    Hero hero = BuildHero(HeroController());
    hero.animator->Play("RunBack");
    // Order matters: ChangeWeapon is set first and tried against RunBack, which has no use for it,
    // so it waits. Idle is tried next and changes the state.
    hero.animator->SetTrigger("ChangeWeapon");  // only Idle changes weapons
    hero.animator->SetTrigger("Idle");
    Step();
    EXPECT_EQ(hero.animator->currentState(), "Idle") << "triggers are used in order against the state reached";
    EXPECT_TRUE(hero.animator->IsTriggerSet("ChangeWeapon"));
    // ChangeWeapon was passed over before Idle was reached and is not tried again within that
    // step, so it takes this second one to fire.
    Step();
    EXPECT_EQ(hero.animator->currentState(), "ChangeWeapon");
    EXPECT_FALSE(hero.animator->IsTriggerSet("ChangeWeapon"));

    hero.animator->Play("RunBack");
    hero.animator->SetTrigger("ChangeWeapon");
    hero.animator->ResetTrigger("ChangeWeapon");
    hero.animator->SetTrigger("Idle");
    // Two steps are as many as the first half needed to reach ChangeWeapon, so ending in Idle
    // shows that the reset trigger is gone and not just late.
    Step(2);
    EXPECT_EQ(hero.animator->currentState(), "Idle");
    // Two triggers in each half make four; the calls to Play add no entries.
    EXPECT_EQ(hero.animator->triggerHistory().size(), 4u) << "resetting does not rewrite the history";
}

TEST_F(AnimatorFlow, HistoryKeepsTheLatestTriggersUpToItsLimit) {
    Hero hero = BuildHero(HeroController());
    // A hundred more than the limit pushes out T0 to T99, leaving T100 as the oldest. No step is
    // run, as the history is written when the trigger is set.
    const std::size_t total = Animator::kHistoryLimit + 100;
    for (std::size_t i = 0; i < total; ++i) hero.animator->SetTrigger("T" + std::to_string(i));
    const auto& history = hero.animator->triggerHistory();
    ASSERT_EQ(history.size(), Animator::kHistoryLimit);
    EXPECT_EQ(history.front().name, "T100");
    EXPECT_EQ(history.back().name, "T" + std::to_string(total - 1));
}

TEST_F(AnimatorFlow, ClipThatDoesNotLoopGoesToItsExitStateAfterItsLength) {
    // A half-second clip that lifts the head.
    ClipLibrary::Current().Add("Nod", 0.5f,
                               [](float t, AnimationPose& p) { p.Rotate("Head", Math::Euler(30.f * t, 0.f, 0.f)); });
    struct Case {
        const char* from;
        std::string exitTo;
        // The two speeds multiply, and the clip's 0.5 s is divided by the product: 2 x 1 gives
        // 0.25 s, 1 x 0.5 gives 1 s.
        float animatorSpeed;
        float stateSpeed;
        /// Seconds until it leaves the clip; negative: it stays for good.
        double seconds;
        const char* after;
    };
    const Case cases[] = {
        {"Run", std::string(AnimatorController::Previous), 1.f, 1.f, 0.5, "Run"},
        {"Idle", std::string(AnimatorController::Previous), 1.f, 1.f, 0.5, "Idle"},
        {"Run", "Idle", 1.f, 1.f, 0.5, "Idle"},
        {"Run", std::string(AnimatorController::Previous), 2.f, 1.f, 0.25, "Run"},
        {"Run", std::string(AnimatorController::Previous), 1.f, 0.5f, 1.0, "Run"},
        {"Run", "", 1.f, 1.f, -1.0, "Nod"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> Nod -> '" + c.exitTo + "' at speed " + std::to_string(c.animatorSpeed) +
                     " x " + std::to_string(c.stateSpeed));
        // Built anew for each case because the Nod state's speed and exit differ from case to
        // case.
        auto controller = HeroController();
        controller->AddState({.name = "Nod", .clip = "Nod", .loop = false, .speed = c.stateSpeed, .exitTo = c.exitTo});
        controller->AddAnyTransition("Nod", "Nod");
        Hero hero = BuildHero(controller);
        hero.animator->speed = c.animatorSpeed;
        hero.animator->Play(c.from);
        // One frame in the starting state before the trigger, so that an exit to the previous
        // state has a state to return to.
        Step();
        hero.animator->SetTrigger("Nod");
        Step();
        ASSERT_EQ(hero.animator->currentState(), "Nod");
        if (c.seconds < 0) {
            // 120 frames are two seconds, four times the clip's length, so a late exit would show
            // as well.
            Step(120);
            EXPECT_EQ(hero.animator->currentState(), "Nod");
            EXPECT_EQ(hero.animator->normalizedTime(), 1.f) << "holds the last pose";
        } else {
            // Rounded and not cut off, so that a product falling just under a whole number does
            // not lose a frame. The cases give 30, 15 and 60 frames.
            const int frames = static_cast<int>(std::lround(c.seconds * 60.0));
            // The exit is bracketed by two frames either way: for 0.5 s the clip must still play
            // after 28 steps and be left after 32. This leaves room for rounding in the summed
            // frame times.
            Step(frames - 2);
            EXPECT_EQ(hero.animator->currentState(), "Nod") << "too early";
            Step(4);
            EXPECT_EQ(hero.animator->currentState(), c.after);
        }
        GameObject::Destroy(hero.root.Get());
    }
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(AnimatorFlow, DisabledAnimatorOrInactiveObjectChangesNothing) {
    enum class Off { DisableAnimator, DeactivateObject, DeactivateParent };
    for (Off off : {Off::DisableAnimator, Off::DeactivateObject, Off::DeactivateParent}) {
        SCOPED_TRACE(static_cast<int>(off));
        // The hero hangs under a group in all three rounds, so that only the way of switching off
        // differs between them.
        GameObject& group = GameObject::Create("Group");
        Hero hero = BuildHero(HeroController(), &group.transform());
        hero.animator->Play("Run");
        Step(10);
        auto& world = Engine::Current().Module<AnimationWorld>();
        // Also shows that the animator of the round before is gone; otherwise the count of 0 below
        // would mean little.
        ASSERT_EQ(world.animatorCount(), 1u);
        auto switchTo = [&](bool on) {
            if (off == Off::DisableAnimator) hero.animator->SetEnabled(on);
            if (off == Off::DeactivateObject) hero.root->SetActive(on);
            if (off == Off::DeactivateParent) group.SetActive(on);
        };
        switchTo(false);
        // Read after switching off, so the comparison covers just the ten frames spent switched
        // off.
        const LocalPose legL = PoseOf(*hero.legL), hips = PoseOf(*hero.hips);
        const float time = hero.animator->normalizedTime();
        // Setting a trigger works while the animator is off: it is kept as set, but no state
        // change happens until the animator runs again.
        hero.animator->SetTrigger("Idle");
        Step(10);
        EXPECT_EQ(world.animatorCount(), 0u);
        EXPECT_EQ(PoseOf(*hero.legL), legL);
        EXPECT_EQ(PoseOf(*hero.hips), hips);
        EXPECT_EQ(hero.animator->currentState(), "Run");
        EXPECT_EQ(hero.animator->normalizedTime(), time);
        EXPECT_TRUE(hero.animator->IsTriggerSet("Idle"));
        switchTo(true);
        Step();
        EXPECT_EQ(hero.animator->currentState(), "Idle") << "the waiting trigger is used once it runs again";
        // Destroying the group takes the hero with it. A further frame passes before the next
        // round expects its own animator to be the only one.
        GameObject::Destroy(&group);
        Step();
    }
}

TEST_F(AnimatorFlow, DestroyedBonesAndAnimatorsAreDroppedSafely) {
    Hero hero = BuildHero(HeroController());
    hero.animator->Play("Run");
    Step(5);
    GameObject::Destroy(&hero.legL->gameObject());
    Step();
    // Taken after the left leg is gone. Ten frames are under a third of the 36-frame run cycle, so
    // the right leg cannot have come round to the same point.
    const Quat legR = hero.legR->localRotation();
    Step(10);
    EXPECT_EQ(hero.legL, nullptr);
    EXPECT_NE(hero.legR->localRotation(), legR) << "the other bones go on moving";

    auto& world = Engine::Current().Module<AnimationWorld>();
    EXPECT_EQ(world.animatorCount(), 1u);
    GameObject::Destroy(hero.root.Get());
    Step(2);
    EXPECT_EQ(world.animatorCount(), 0u);
}

// --- clips ---

TEST_F(AnimationClips, RunSwingsLegsAndArmsOppositeAndBobsWithoutMovingTheRoot) {
    Hero hero = BuildHero(Playing("Run"));
    const LocalPose root = PoseOf(hero.root->transform());
    const Vec3 rootWorld = hero.root->transform().position();
    // The hips' limits start far outside any height the model reaches, so the first frame replaces
    // both.
    float legForward = 0.f, legBack = 0.f, hipsLow = 10.f, hipsHigh = -10.f;
    for (int frame = 0; frame < 36; ++frame) {  // one 0.6 s cycle
        Step();
        // A limb at rest hangs along (0, -1, 0) and has z = 0; swinging forward makes z positive,
        // backward negative. Being measured in the parent's space, it is not affected by the
        // hero's 30 degree turn. A swing of about 17.5 degrees gives the 0.3 asked for below.
        const float l = Hanging(*hero.legL).z, r = Hanging(*hero.legR).z, arm = Hanging(*hero.armL).z;
        legForward = std::max(legForward, l);
        legBack = std::min(legBack, l);
        // Near the middle of the swing the values are close to zero and their signs say nothing,
        // so opposition is checked only beyond roughly three degrees. A negative product means
        // opposite sides.
        if (std::fabs(l) > 0.05f) {
            EXPECT_LT(l * r, 0.f) << "legs swing opposite at frame " << frame;
            EXPECT_LT(l * arm, 0.f) << "the left arm swings against the left leg at frame " << frame;
        }
        hipsLow = std::min(hipsLow, hero.hips->localPosition().y);
        hipsHigh = std::max(hipsHigh, hero.hips->localPosition().y);
        ASSERT_EQ(PoseOf(hero.root->transform()), root) << "frame " << frame;
    }
    EXPECT_GT(legForward, 0.3f);
    EXPECT_LT(legBack, -0.3f);
    EXPECT_GT(hipsHigh - hipsLow, 0.01f) << "bobs";
    EXPECT_LT(hipsHigh - hipsLow, 0.1f) << "slightly";
    EXPECT_EQ(hero.root->transform().position(), rootWorld);
}

TEST_F(AnimationClips, BonesTheNextStateLeavesAloneGoBackToRest) {
    auto controller = HeroController();
    Hero hero = BuildHero(controller);
    // The rest pose has to be read before the first step, while no clip has written to the bones
    // yet.
    const Quat legRest = hero.legL->localRotation();
    const Vec3 hipsRest = hero.hips->localPosition();
    hero.animator->Play("Run");
    Step(10);
    // Without a clear swing at this point, the check for a fade in the next step could not tell
    // fading from standing still.
    ASSERT_GT(Math::Angle(hero.legL->localRotation(), legRest), 5.f);
    hero.animator->SetTrigger("Idle");
    Step();
    EXPECT_GT(Math::Angle(hero.legL->localRotation(), legRest), 5.f) << "cross-fades rather than snapping";
    // The extra 0.05 s is three frames, enough to be past the end of the fade.
    StepSeconds(controller->defaultFade + 0.05);
    EXPECT_LT(Math::Angle(hero.legL->localRotation(), legRest), 1e-3f);
    EXPECT_LT(glm::length(hero.hips->localPosition() - hipsRest), 1e-6f);
}

TEST_F(AnimationClips, EveryBuiltInClipMovesItsBonesAndNeverTheRoot) {
    struct Case {
        const char* clip;
        std::vector<const char*> moves;
        const char* stays;
    };
    const Case cases[] = {
        {"Run", {"LegL", "LegR", "ArmL", "ArmR", "Hips"}, "Head"},
        {"RunBack", {"LegL", "LegR", "ArmL", "ArmR"}, "Head"},
        {"Idle", {"Spine", "ArmL", "ArmR"}, "LegL"},
        {"Shoot", {"ArmL", "ArmR"}, "LegL"},
        {"ShootRun", {"ArmR", "LegL", "LegR"}, "Head"},
        {"ShootRunBack", {"ArmR", "LegL", "LegR"}, "Head"},
        {"Die", {"Hips", "Head", "ArmL"}, "LegL"},
        {"Win", {"ArmL", "ArmR", "Hips"}, "Head"},
        {"ChangeWeapon", {"ArmR", "Spine"}, "LegL"},
        {"Attack", {"ArmL", "ArmR", "Spine"}, "LegL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        ASSERT_TRUE(ClipLibrary::Current().Contains(c.clip));
        Hero hero = BuildHero(Playing(c.clip));
        Transform& root = hero.root->transform();
        const LocalPose rootPose = PoseOf(root);
        // Bones and their rest poses are kept in step by index with the case's list of names.
        std::vector<Transform*> moving;
        std::vector<LocalPose> rests;
        for (const char* name : c.moves) {
            Transform* bone = nullptr;
            // The last bone of a matching name wins, which makes no difference here because the
            // hero's part names are all distinct.
            for (Transform* t : root.gameObject().GetComponentsInChildren<Transform>())
                if (t->name() == name) bone = t;
            ASSERT_NE(bone, nullptr) << name;
            moving.push_back(bone);
            rests.push_back(PoseOf(*bone));
        }
        Transform* still = nullptr;
        for (Transform* t : root.gameObject().GetComponentsInChildren<Transform>())
            if (t->name() == c.stays) still = t;
        const LocalPose stillRest = PoseOf(*still);
        std::vector<float> most(moving.size(), 0.f);
        // A swinging bone may be back near rest on whichever frame is looked at, so the largest
        // departure over half a second counts, not the last one. The root and the still bone are
        // compared on every frame.
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            for (std::size_t i = 0; i < moving.size(); ++i)
                most[i] = std::max(most[i], Departure(*moving[i], rests[i]));
            ASSERT_EQ(PoseOf(root), rootPose);
            ASSERT_EQ(PoseOf(*still), stillRest) << c.stays;
        }
        // More than 1 means over one degree of turn, one centimetre of shift, or a mix of the two.
        for (std::size_t i = 0; i < moving.size(); ++i) EXPECT_GT(most[i], 1.f) << c.moves[i];
        GameObject::Destroy(hero.root.Get());
        Step();
    }
}

TEST_F(AnimationClips, ContentAddsItsOwnClipsByNameAndUnknownClipsWarnOnce) {
    // A tank: the gun barrel kicks back when it fires.
    ClipLibrary::Current().Add("TankFire", 0.3f, [](float t, AnimationPose& p) {
        // Moves add to the rest position. At t = 0 the offset is -0.3, so a barrel resting at z =
        // 1 is expected at 0.7 on the frame the shot starts.
        p.Move("Barrel", {0.f, 0.f, -0.3f * (1.f - t)});
    });
    auto controller = std::make_shared<AnimatorController>();
    // No clip called TankReady is added, on purpose: the state must still work, leave the bones at
    // rest and be the source of the warning counted at the end.
    controller->AddState({.name = "Ready", .clip = "TankReady"})
        .AddState({.name = "Fire", .clip = "TankFire", .loop = false, .exitTo = "Ready"})
        .AddAnyTransition("Fire", "Fire");
    // With a fade, the first frame of Fire would show only part of the kick, and the 0.7 below
    // would not hold.
    controller->defaultFade = 0.f;
    GameObject& tank = GameObject::Create("Tank");
    Transform& turret = Part("Turret", tank.transform(), {0.f, 1.f, 0.f}, Vec3{1.f});
    Transform& barrel = Part("Barrel", turret, {0.f, 0.f, 1.f}, {0.2f, 0.2f, 1.f});
    auto& animator = tank.AddComponent<Animator>(controller);
    Step();
    animator.SetTrigger("Fire");
    Step();
    EXPECT_NEAR(barrel.localPosition().z, 0.7f, 1e-5f);
    // 0.4 s outlasts the 0.3 s clip, so the exit to Ready has happened.
    StepSeconds(0.4);
    EXPECT_EQ(animator.currentState(), "Ready");
    EXPECT_NEAR(barrel.localPosition().z, 1.f, 1e-6f) << "back at rest";
    // The state is entered twice, at the start and after the shot, and plays for many frames, yet
    // the warning must come once.
    EXPECT_EQ(log.Count("unknown clip 'TankReady'"), 1);
}

// A write goes to the first bone of its name (depth first), whatever the model's size; names the model
// lacks are ignored.
TEST(AnimationPoseNames, AWriteGoesToTheFirstBoneOfItsName) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("Bone" + std::to_string(i));
    // Gives 42 names with Mesh at index 3 and again at the end, index 41. Bone0 stays at 0, and
    // Bone39 moves to 40.
    names.insert(names.begin() + 3, "Mesh");
    names.push_back("Mesh");
    AnimationPose pose;
    pose.Bind(names, std::vector<Vec3>(names.size(), Vec3{0.f}));
    pose.Move("Mesh", {1.f, 0.f, 0.f});
    pose.Move("Bone39", {0.f, 2.f, 0.f});
    pose.Move("Bone0", {0.f, 0.f, 3.f});
    pose.Move("Missing", {9.f, 9.f, 9.f});
    // Bone is the beginning of forty names but equal to none, so this shows that a name must match
    // in full.
    pose.Move("Bone", {9.f, 9.f, 9.f});
    const auto& values = pose.values();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Exactly three entries may be marked: 0, 3 and 40. Mesh is tested by index because its
        // name appears twice.
        const bool written = i == 3 || names[i] == "Bone39" || names[i] == "Bone0";
        EXPECT_EQ(values[i].written, written);
    }
    EXPECT_EQ(values[3].offset, Vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(values[0].offset, Vec3(0.f, 0.f, 3.f));
    EXPECT_FALSE(values.back().written) << "the second bone named Mesh is not the one written";
    EXPECT_TRUE(pose.Has("Bone20"));
    EXPECT_FALSE(pose.Has("Missing"));
}

// --- two-bone IK ---

/// An arm along +X from (0, 2, 0): shoulder, elbow one unit out (slightly bent back), wrist one more.
struct Arm {
    Ref<Transform> shoulder, elbow, wrist, target;
    Ref<TwoBoneIKConstraint> ik;
};

// The body stays at the origin, so local offsets of the shoulder are world positions. Two bones of
// length 1 give a reach of 2 from (0, 2, 0). The target has no parent, so moving the arm does not
// move it.
Arm BuildArm(Vec3 targetAt, float weight, bool bent = true) {
    Arm arm;
    GameObject& body = GameObject::Create("Body");
    Transform& shoulder = Part("Shoulder", body.transform(), {0.f, 2.f, 0.f}, Vec3{0.2f});
    shoulder.SetLocalEulerAngles({0.f, 0.f, 0.f});
    Transform& elbow = Part("Elbow", shoulder, {1.f, 0.f, 0.f}, Vec3{0.2f});
    // The slight bend gives the solver a side to fold towards. Leaving it out makes the arm
    // perfectly straight, as the hint test needs.
    if (bent) elbow.SetLocalEulerAngles({0.f, 10.f, 0.f});
    Transform& wrist = Part("Wrist", elbow, {1.f, 0.f, 0.f}, Vec3{0.1f});
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition(targetAt);
    arm.shoulder = shoulder;
    arm.elbow = elbow;
    arm.wrist = wrist;
    arm.target = target.transform();
    auto& ik = body.AddComponent<TwoBoneIKConstraint>(arm.shoulder, arm.elbow, arm.wrist, arm.target);
    ik.weight = weight;
    arm.ik = ik;
    return arm;
}

TEST_F(IKSolve, WeightOnePutsTheTipOnReachableTargetsKeepingBoneLengths) {
    // All lie within the reach of 2, from about 0.36 away for the last to 1.9 for the one along
    // +X, and they remain in reach after the shift below.
    const Vec3 targets[] = {{1.f, 2.f, 1.f},     {0.5f, 2.5f, 0.f}, {1.2f, 1.2f, 0.3f}, {0.f, 2.f, 1.5f},
                            {-1.f, 1.5f, -0.5f}, {1.9f, 2.f, 0.f},  {0.3f, 2.f, 0.2f}};
    for (Vec3 at : targets) {
        SCOPED_TRACE(Str(at));
        Arm arm = BuildArm(at, 1.f);
        Step();
        EXPECT_TRUE(Near(arm.wrist->position(), at, 1e-3f));
        // The tip has to arrive by turning the bones; stretching one to close the gap would show
        // in these lengths.
        EXPECT_NEAR(glm::length(arm.elbow->position() - arm.shoulder->position()), 1.f, 1e-4f);
        EXPECT_NEAR(glm::length(arm.wrist->position() - arm.elbow->position()), 1.f, 1e-4f);
        EXPECT_EQ(arm.shoulder->position(), Vec3(0.f, 2.f, 0.f)) << "the root bone turns, it does not move";
        arm.target->SetPosition(at + Vec3{-0.1f, -0.2f, 0.1f});
        Step();
        EXPECT_TRUE(Near(arm.wrist->position(), at + Vec3{-0.1f, -0.2f, 0.1f}, 1e-3f)) << "follows a moving target";
    }
}

TEST_F(IKSolve, UnreachableTargetLeavesTheLimbStraightTowardsIt) {
    // The distances from the shoulder are about 5.2, 6 and 4.2, all well beyond 2.
    const Vec3 targets[] = {{5.f, 3.f, 1.f}, {0.f, -4.f, 0.f}, {-3.f, 2.f, 3.f}};
    for (Vec3 at : targets) {
        SCOPED_TRACE(Str(at));
        Arm arm = BuildArm(at, 1.f);
        Step();
        const Vec3 shoulder{0.f, 2.f, 0.f};
        // For the last target this is (-0.707, 0, 0.707), which puts the elbow at (-0.707, 2,
        // 0.707) and the wrist at twice that offset.
        const Vec3 toward = glm::normalize(at - shoulder);
        EXPECT_TRUE(Near(arm.elbow->position(), shoulder + toward, 1e-3f));
        EXPECT_TRUE(Near(arm.wrist->position(), shoulder + 2.f * toward, 1e-3f));
    }
}

TEST_F(IKSolve, WeightZeroLeavesThePoseAndNothingBuildsUpFromFrameToFrame) {
    Arm arm = BuildArm({1.f, 2.5f, 1.f}, 0.f);
    const LocalPose shoulder = PoseOf(*arm.shoulder), elbow = PoseOf(*arm.elbow);
    // The wrist before any solve, used below as the place to which zero weight and disabling must
    // return it.
    const Vec3 wrist = arm.wrist->position();
    Step(3);
    EXPECT_EQ(PoseOf(*arm.shoulder), shoulder);
    EXPECT_EQ(PoseOf(*arm.elbow), elbow);

    arm.ik->weight = 1.f;
    Step();
    ASSERT_TRUE(Near(arm.wrist->position(), {1.f, 2.5f, 1.f}, 1e-3f));
    arm.ik->weight = 0.5f;
    Step();
    const Vec3 half = arm.wrist->position();
    EXPECT_GT(glm::length(half - wrist), 0.1f);
    EXPECT_GT(glm::length(half - Vec3{1.f, 2.5f, 1.f}), 0.1f) << "half way, not on the target";
    // If each solve began from the last one's result and not from the pose underneath, a weight of
    // 0.5 would creep closer to the target with every frame.
    Step(5);
    EXPECT_TRUE(Near(arm.wrist->position(), half, 1e-5f)) << "the same blend every frame";
    arm.ik->weight = 0.f;
    Step();
    EXPECT_TRUE(Near(arm.wrist->position(), wrist, 1e-5f)) << "back to the pose it found";
    arm.ik->weight = 1.f;
    Step();
    // No step follows, so the pose must be put back by the call itself and not by the next frame.
    arm.ik->SetEnabled(false);
    EXPECT_TRUE(Near(arm.wrist->position(), wrist, 1e-5f)) << "disabling puts the pose back";
}

TEST_F(IKSolve, HintPicksTheSideTheMidJointBendsTo) {
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        // Shoulder, elbow, wrist and target lie on one line, so the arm itself favours no side.
        // The target is 1.2 away, so the elbow must leave that line by sqrt(1 - 0.6 x 0.6) = 0.8,
        // comfortably over the 0.5 checked.
        Arm arm = BuildArm({1.2f, 2.f, 0.f}, 1.f, /*bent=*/false);
        GameObject& hint = GameObject::Create("Hint");
        hint.transform().SetPosition({0.6f, 2.f, 2.f * side});
        arm.ik->hint = hint.transform();
        Step();
        EXPECT_TRUE(Near(arm.wrist->position(), {1.2f, 2.f, 0.f}, 1e-3f));
        // Multiplying by the side turns both rounds into the same check: positive means the elbow
        // went towards the hint.
        EXPECT_GT(arm.elbow->position().z * side, 0.5f);
    }
}

TEST_F(IKSolve, SolvesAfterTheAnimatorPoseEveryFrame) {
    Hero hero = BuildHero(Playing("Run"));
    GameObject& target = GameObject::Create("Grip");
    auto& ik = hero.root->AddComponent<TwoBoneIKConstraint>(hero.armL, hero.forearmL, hero.handL, target.transform());
    (void)ik;
    // Forty frames cover more than one 36-frame run cycle, so the solve is tested against every
    // phase of the arm's swing.
    for (int frame = 0; frame < 40; ++frame) {
        // The grip moves in front of the left shoulder; the run swings the arm each frame.
        const Vec3 shoulder = hero.armL->position();
        // The distance from the shoulder grows from about 0.42 to 0.48, inside the arm's reach of
        // 0.6 with room for the bob of the hips during the step. If the animator wrote its pose
        // after the solve, the hand would be off the grip.
        const Vec3 at = shoulder + hero.root->transform().TransformDirection({0.f, -0.3f, 0.3f + 0.002f * frame});
        target.transform().SetPosition(at);
        Step();
        ASSERT_TRUE(Near(hero.handL->position(), at, 1e-3f)) << "frame " << frame;
    }
}

TEST_F(IKSolve, DestroyedBonesOrTargetAreSafe) {
    Arm arm = BuildArm({1.f, 2.f, 1.f}, 1.f);
    Step();
    GameObject::Destroy(&arm.target->gameObject());
    Step();
    // Read one step after the target went, so it is the pose without a target that must hold
    // still.
    const LocalPose shoulder = PoseOf(*arm.shoulder);
    Step(2);
    EXPECT_EQ(PoseOf(*arm.shoulder), shoulder) << "no target: the pose is left as it is";
    // The wrist is a child of the elbow and goes with it, leaving the constraint with only its
    // shoulder. It must get through the following frames and stay counted until its own object is
    // destroyed.
    GameObject::Destroy(&arm.elbow->gameObject());
    Step(3);
    EXPECT_EQ(arm.wrist, nullptr);
    EXPECT_TRUE(arm.ik) << "the constraint itself lives on";
    EXPECT_EQ(Engine::Current().Module<AnimationWorld>().constraintCount(), 1u);
    GameObject::Destroy(&arm.ik->gameObject());
    Step();
    EXPECT_EQ(Engine::Current().Module<AnimationWorld>().constraintCount(), 0u);
}

}  // namespace
