/*
 * Drives tweens through an engine stepped frame by frame and checks where their targets stand and
 * when their callbacks run. A typical test places an object through the fixture, starts a tween,
 * advances frames of 1/60 s with Step, then reads the transform, the tween handle and a completion
 * counter. Frame counts carry the proof: a tween of n frames must still be active after n - 1 of
 * them and finished after n. Tests that play several tweened cases call Restart before each one,
 * so nothing still running leaks into the next. Callbacks hold locals by reference or address, so
 * those locals have to outlive the steps that can call them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "tests/support/EngineTest.h"

using engine::Ease;
using engine::Easing;
using engine::GameObject;
using engine::Math;
using engine::Quat;
using engine::Transform;
using engine::Tween;
using engine::Vec3;

namespace {

// Inside these tests `engine->` is the fixture's member while `engine::` is still the namespace,
// because name lookup before `::` ignores variables.
class Tweens : public testsupport::EngineTest {
protected:
    // The caller gets a reference to an object that belongs to the scene, so a test that calls
    // Restart must make a new box afterwards rather than reuse the old one.
    Transform& Box(Vec3 at = Vec3(0.f), const char* name = "box") {
        Transform& t = GameObject::Create(name).transform();
        t.SetPosition(at);
        return t;
    }
    // Counts the tweens the engine still holds. Tests expect 0 once everything has ended, which
    // shows that finished tweens are dropped and not merely idle.
    std::size_t Running() { return engine->tweens().Count(); }
};

/// Frames of 1/60 s in `seconds`.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.f)); }

// Nine significant digits are enough to tell any two different floats apart, so a failed exact
// comparison never prints two equal-looking values, and equal text means equal vectors.
std::string Show(Vec3 v) {
    std::ostringstream s;
    s << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

::testing::AssertionResult Exactly(Vec3 actual, Vec3 expected) {
    // No tolerance: this is for tweens that must write their end value itself, not a sum that
    // comes close to it.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not exactly " << Show(expected);
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
    // Measures the length of the difference, not each axis. A NaN on either side makes the
    // comparison false and so fails.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

/// Same rotation within a tenth of a degree.
::testing::AssertionResult SameRotation(Quat actual, Quat expected) {
    float angle = Math::Angle(actual, expected);
    if (angle < 0.1f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

/// Does something from its Update, on the frame the test chooses.
class Host : public engine::Behaviour {
public:
    // May stay empty. It is set after the component has been created, so Update has to cope with a
    // host that has nothing to do.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Calling an empty std::function would throw std::bad_function_call.
        if (onUpdate) onUpdate();
    }
};

TEST_F(Tweens, EasingCurvesHaveTheirKnownValuesAndEndExactlyOnZeroAndOne) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The Back rows mirror each other: InBack(t) = 1 - OutBack(1 - t). So 1 - 1.0876975 gives
    // -0.0876975 at 0.5, and 1 - 0.8174097 gives 0.1825903 at 0.75. Change one curve and its
    // partner's rows must change too.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.5f, 0.5f},        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.25f, 0.8174097f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InBack, 0.75f, 0.1825903f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared exactly, unlike the values in between. Tweens that must land
        // precisely on their target depend on progress 1 giving 1 with no rounding left over.
        EXPECT_EQ(Easing::Evaluate(ease, 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.f), 1.f);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.f) << "progress before the start is the start";
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.f) << "progress past the end is the end";
    }
    // The OutBack values follow from this constant s: 1 + (s + 1)(t - 1)^3 + s(t - 1)^2. At 0.5
    // that is 1 - 0.3376975 + 0.425395 = 1.0876975.
    EXPECT_FLOAT_EQ(Easing::BackOvershoot, 1.70158f);
}

// Splits the duration into half, all but one frame, and the last frame. For 0.4 s that is 24
// frames, stepped as 12, 11 and 1, so finishing a frame early or late fails.
TEST_F(Tweens, MoveLinearLandsExactlyOnTheTargetAfterItsDuration) {
    struct Case {
        Vec3 from, to;
        float seconds;
    };
    // The later cases use fractions that floats cannot hold and ends of very different size, where
    // start + (end - start) * 1 need not round to the end exactly.
    for (Case c :
         {Case{Vec3(0.f), Vec3(10.f, 0.f, 0.f), 0.4f}, Case{Vec3(0.1f, 0.2f, 0.3f), Vec3(-7.3f, 2.9f, 11.1f), 1.f},
          Case{Vec3(-5.f, 0.1f, 3.f), Vec3(0.0215005726f, -5.f, 1e6f), 3.f}}) {
        SCOPED_TRACE(c.seconds);
        Restart();
        Transform& box = Box(c.from);
        int completions = 0;
        Tween tween = Tween::Move(box, c.to, c.seconds).OnComplete([&] { ++completions; });
        const int n = Frames(c.seconds);
        Step(n / 2);
        // Integer division picks the frame; dividing by n again gives the true fraction even if a
        // case has an odd number of frames. The three cases here have 24, 60 and 180, so it is
        // 0.5.
        float half = static_cast<float>(n / 2) / static_cast<float>(n);
        // The tolerance grows with the distance, since float error does: about 0.001 for a move of
        // 10 and about 100 for the move of a million.
        EXPECT_TRUE(Near(box.position(), c.from + (c.to - c.from) * half, 1e-4f * (1.f + glm::length(c.to - c.from))));
        Step(n - n / 2 - 1);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completions, 0);
        EXPECT_NE(box.position(), c.to);
        Step();
        EXPECT_TRUE(Exactly(box.position(), c.to));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        // Extra frames after the end show that a finished tween neither writes the position again
        // nor completes twice.
        Step(10);
        EXPECT_TRUE(Exactly(box.position(), c.to));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Running(), 0u);
    }
}

// Runs each kind of tween for one second on the same tilted box under a moved, turned and scaled
// parent, so local and world values differ and a tween that mixes them up misses its end.
TEST_F(Tweens, EveryKindLandsOnItsEndValueWhenItsTimeIsUp) {
    struct Case {
        const char* what;
        // The float pointer is for the Float row, which has no transform property to write; the
        // other rows ignore it.
        std::function<Tween(Transform&, float*)> start;
        std::function<void(Transform&, float)> check;
    };
    const Quat tilt = Math::Euler(5.f, 0.f, 0.f);
    // Rotations are compared by angle and the world move under the parent within 1e-4. The
    // remaining rows demand the exact end value.
    const std::vector<Case> cases = {
        {"MoveLocal", [](Transform& t, float*) { return Tween::MoveLocal(t, Vec3(0.7f, -1.3f, 2.9f), 1.f); },
         [](Transform& t, float) { EXPECT_TRUE(Exactly(t.localPosition(), Vec3(0.7f, -1.3f, 2.9f))); }},
        {"Move under a turned parent", [](Transform& t, float*) { return Tween::Move(t, Vec3(4.f, 5.f, -6.f), 1.f); },
         [](Transform& t, float) { EXPECT_TRUE(Near(t.position(), Vec3(4.f, 5.f, -6.f), 1e-4f)); }},
        {"Scale", [](Transform& t, float*) { return Tween::Scale(t, Vec3(0.3f, 1.7f, 2.9f), 1.f); },
         [](Transform& t, float) { EXPECT_TRUE(Exactly(t.localScale(), Vec3(0.3f, 1.7f, 2.9f))); }},
        {"Float",
         [](Transform& t, float* value) { return Tween::Float(&t, 0.1f, 0.7f, 1.f, [value](float v) { *value = v; }); },
         [](Transform&, float value) { EXPECT_EQ(value, 0.7f); }},
        {"Rotate", [](Transform& t, float*) { return Tween::Rotate(t, Math::Euler(30.f, 60.f, 90.f), 1.f); },
         [](Transform& t, float) { EXPECT_TRUE(SameRotation(t.rotation(), Math::Euler(30.f, 60.f, 90.f))); }},
        {"RotateLocal",
         [](Transform& t, float*) { return Tween::RotateLocal(t, Math::Euler(-40.f, 10.f, 170.f), 1.f); },
         [](Transform& t, float) { EXPECT_TRUE(SameRotation(t.localRotation(), Math::Euler(-40.f, 10.f, 170.f))); }},
        {"RotateBy", [](Transform& t, float*) { return Tween::RotateBy(t, Math::Up(), 90.f, 1.f); },
         [tilt](Transform& t, float) {
             // The turn stands on the right of the product, so it is about the box's own up axis
             // after the tilt. Swapping the factors would turn it about the parent's up axis.
             EXPECT_TRUE(SameRotation(t.localRotation(), tilt * Math::AngleAxis(90.f, Math::Up())));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Transform& parent = Box(Vec3(3.f, -2.f, 5.f), "parent");
        parent.SetLocalRotation(Math::Euler(10.f, 20.f, 30.f));
        // The scale is the same on all axes, so turning the child beneath it cannot shear it and
        // its world rotation stays well defined.
        parent.SetLocalScale(Vec3(2.f));
        Transform& box = Box(Vec3(0.f), "box");
        box.SetParent(&parent, false);
        // Local position and rotation are set after parenting, so the start does not depend on
        // what parenting did to them.
        box.SetLocalPosition(Vec3(1.f, 2.f, 3.f));
        box.SetLocalRotation(tilt);
        // The Float setter keeps the address of this loop local. The sixty frames below finish the
        // tween before the local goes away.
        float value = 0.f;
        int completions = 0;
        Tween tween = c.start(box, &value).OnComplete([&] { ++completions; });
        Step(59);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween.IsActive());
        Step();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        c.check(box, value);
    }
}

/// The x position of `box` after each of `frames` calls of `step`.
std::vector<float> TrackX(Transform& box, int frames, const std::function<void()>& step) {
    // Entry i is the position after frame i + 1: the starting position is not recorded, and xs[59]
    // belongs to frame 60.
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
        step();
        xs.push_back(box.position().x);
    }
    return xs;
}

TEST_F(Tweens, OutBackOvershootsAndLandsExactlyOnTheEnd) {
    Transform& box = Box();
    // The handle is thrown away at once; a tween runs on without one. At frame 30 the curve gives
    // 1.0877, so x is about 10.88, and the peak near 11 follows a few frames later.
    Tween::Move(box, Vec3(10.f, 0.f, 0.f), 1.f).SetEase(Ease::OutBack);
    std::vector<float> xs = TrackX(box, 60, [&] { Step(); });
    float highest = *std::max_element(xs.begin(), xs.end());
    EXPECT_GT(highest, 10.5f) << "goes past the end";
    EXPECT_LT(highest, 11.1f) << "by about a tenth of the way";
    EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 0.f);
    EXPECT_EQ(xs.back(), 10.f);
}

TEST_F(Tweens, InBackDipsBelowTheStartFirstAndLandsExactlyOnTheEnd) {
    Transform& box = Box();
    Tween::Move(box, Vec3(10.f, 0.f, 0.f), 1.f).SetEase(Ease::InBack);
    std::vector<float> xs = TrackX(box, 60, [&] { Step(); });
    // Kept as an iterator because both the value and its place in the track are checked. The dip
    // mirrors the OutBack peak: close to -1, a little before the middle.
    auto lowest = std::min_element(xs.begin(), xs.end());
    EXPECT_LT(*lowest, -0.5f) << "backs off first";
    EXPECT_GT(*lowest, -1.1f);
    EXPECT_LT(lowest - xs.begin(), 30) << "in the first half";
    EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 10.f);
    EXPECT_EQ(xs.back(), 10.f);
}

TEST_F(Tweens, TwoLoopsPlayTwiceFromTheStartThenCompleteOnce) {
    Transform& box = Box();
    std::vector<long long> completedOn;
    // Each play takes 30 frames, so the two end on frame 60. The completion belongs to the whole
    // run, not to each play.
    Tween::Move(box, Vec3(10.f, 0.f, 0.f), 0.5f).SetLoops(2).OnComplete([&] {
        completedOn.push_back(engine::Time::frameCount());
    });
    std::vector<float> xs = TrackX(box, 70, [&] { Step(); });
    EXPECT_NEAR(xs[28], 10.f * 29.f / 30.f, 1e-3f);
    // Frame 30 ends the first play and begins the second, and the object is shown at the start.
    // The end value 10 is seen only when the last play is over.
    EXPECT_LT(xs[29], 0.01f) << "the second play starts over from the start";
    EXPECT_NEAR(xs[30], 10.f / 30.f, 1e-3f);
    EXPECT_NEAR(xs[58], 10.f * 29.f / 30.f, 1e-3f);
    EXPECT_EQ(xs[59], 10.f);
    EXPECT_EQ(xs.back(), 10.f);
    // The braces make a list with the single entry 60, not sixty zeros, so this checks both the
    // frame and that it happened once.
    EXPECT_EQ(completedOn, std::vector<long long>{60});
}

// A whole turn ends on the rotation it began with, so blending between the two end rotations would
// not move at all. The per-frame check proves that the angle itself is swept, also across the
// seams at frames 60, 120 and 180.
TEST_F(Tweens, EndlessRotateByTurnsSteadilyAboutTheLocalAxisAndNeverCompletes) {
    Transform& box = Box();
    // Laid on its side so that its own up axis differs from the world's; a turn about the wrong
    // one would show.
    box.SetLocalRotation(Math::Euler(0.f, 0.f, 90.f));
    const Vec3 axisInWorld = box.rotation() * Math::Up();
    int completions = 0;
    Tween spin = Tween::RotateBy(box, Math::Up(), 360.f, 1.f).SetLoops(-1).OnComplete([&] { ++completions; });
    Quat previous = box.rotation();
    for (int frame = 1; frame <= 200; ++frame) {
        Step();
        SCOPED_TRACE(frame);
        EXPECT_NEAR(Math::Angle(previous, box.rotation()), 6.f, 0.1f) << "a sixtieth of a turn every frame";
        EXPECT_TRUE(Near(box.rotation() * Math::Up(), axisInWorld, 1e-4f)) << "turns about its own axis";
        previous = box.rotation();
    }
    // 200 frames at 6 degrees make 1200, which is three whole turns and 120 degrees.
    EXPECT_TRUE(SameRotation(box.rotation(), Math::Euler(0.f, 0.f, 90.f) * Math::AngleAxis(120.f, Math::Up())));
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, KillStopsWhereItIsAndNeverRunsTheCompletionUnlessAsked) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill()");
        Restart();
        Transform& box = Box();
        int completions = 0;
        Tween tween = Tween::Move(box, Vec3(10.f, 0.f, 0.f), 1.f).OnComplete([&] { ++completions; });
        Step(30);
        // The checks that follow come before any further Step, so killing must take effect inside
        // the call: Kill(true) jumps to the end and runs the completion there and then.
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, complete ? 1 : 0);
        float x = box.position().x;
        if (complete)
            EXPECT_EQ(x, 10.f);
        else
            EXPECT_NEAR(x, 5.f, 1e-3f);
        Step(60);
        EXPECT_EQ(box.position().x, x);
        EXPECT_EQ(completions, complete ? 1 : 0);
        tween.Kill(true);  // a stale handle does nothing
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

// Only playing frames count: 15 before the pause, then 44 and 1, make the 60 of the duration. The
// 100 paused frames add nothing.
TEST_F(Tweens, PauseHoldsThePlaceAndPlayGoesOn) {
    Transform& box = Box();
    int completions = 0;
    Tween tween = Tween::Move(box, Vec3(10.f, 0.f, 0.f), 1.f).OnComplete([&] { ++completions; });
    Step(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    float x = box.position().x;
    Step(100);
    EXPECT_EQ(box.position().x, x);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Step(44);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.position().x, 10.f);
}

TEST_F(Tweens, RestartGoesBackToTheStartAndPlaysTheWholeDurationAgain) {
    Transform& box = Box(Vec3(1.f, 0.f, 0.f));
    int completions = 0;
    Tween tween = Tween::Move(box, Vec3(10.f, 0.f, 0.f), 1.f).SetDelay(0.25f).OnComplete([&] { ++completions; });
    // Fifteen frames of delay and thirty of the move, so there is progress to undo.
    Step(45);
    EXPECT_GT(box.position().x, 1.f);
    tween.Pause();
    // Restarts the tween, not the engine as the fixture's own Restart does. The start position
    // must be back at once, before the next Step.
    tween.Restart();
    EXPECT_TRUE(tween.IsPlaying()) << "restarting plays";
    EXPECT_EQ(box.position().x, 1.f);
    Step(15);
    EXPECT_NEAR(box.position().x, 1.f, 1e-5f) << "waits its delay again";
    // With the 15 frames of delay above, 59 and 1 make up the full 75 once more.
    Step(59);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.position().x, 10.f);
}

TEST_F(Tweens, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform& box = Box();
    int completions = 0;
    Tween::Move(box, Vec3(10.f, 0.f, 0.f), 0.5f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Step(15);
    EXPECT_EQ(box.position().x, 0.f);
    box.SetPosition(Vec3(4.f, 0.f, 0.f));  // moved while the tween waits: it starts from here
    Step(30);
    // Fifteen of the thirty moving frames have passed: 4 + (10 - 4) * 0.5 = 7. Had the start been
    // read when the tween was made, this would be 5.
    EXPECT_NEAR(box.position().x, 7.f, 1e-3f);
    Step(14);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.position().x, 10.f);
}

// A duration of zero leaves no span to divide by, so such a tween must go straight to its end
// value. It still waits for its first update and changes nothing when it is made.
TEST_F(Tweens, ZeroLengthTweenCompletesAtItsFirstUpdateWithTheEndValue) {
    Transform& box = Box();
    float value = 0.f;
    std::vector<std::string> seen;
    Tween move = Tween::Move(box, Vec3(3.f, 2.f, 1.f), 0.f).OnComplete([&] {
        seen.push_back("move at " + Show(box.position()));
    });
    // With no target object, nothing but its own end or a kill stops this tween.
    Tween fade = Tween::Float(nullptr, 1.f, 0.25f, 0.f, [&](float v) { value = v; }).OnComplete([&] {
        seen.push_back("fade at " + std::to_string(value));
    });
    Tween call = Tween::Delay(0.f, [&] { seen.push_back("call"); });
    EXPECT_TRUE(Exactly(box.position(), Vec3(0.f)));
    EXPECT_TRUE(seen.empty());
    Step();
    // The positions and values in the text show that each end value was written before its
    // completion ran. The order is the one the tweens were made in.
    EXPECT_EQ(seen, (std::vector<std::string>{"move at " + Show(Vec3(3.f, 2.f, 1.f)), "fade at 0.250000", "call"}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(call.IsActive());
}

TEST_F(Tweens, DelayedCallFiresOnceAfterItsTimeThenItsCompletion) {
    std::vector<std::string> seen;
    Tween::Delay(0.5f, [&] { seen.push_back("call"); }).OnComplete([&] { seen.push_back("completion"); });
    Step(29);
    EXPECT_TRUE(seen.empty());
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"call", "completion"}));
    Step(60);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Running(), 0u);
}

// Covers tweens on a transform and callbacks bound to an object. Each case runs playing and
// paused, as a paused tween does not advance yet must still notice that its target is gone.
TEST_F(Tweens, TweenWhoseTargetIsDestroyedStopsSilently) {
    struct Case {
        const char* what;
        std::function<Tween(Transform&, int*)> start;
    };
    const std::vector<Case> cases = {
        {"Move", [](Transform& t, int*) { return Tween::Move(t, Vec3(10.f), 1.f); }},
        {"Rotate", [](Transform& t, int*) { return Tween::Rotate(t, Math::Euler(0.f, 90.f, 0.f), 1.f); }},
        {"Scale", [](Transform& t, int*) { return Tween::Scale(t, Vec3(3.f), 1.f); }},
        {"endless RotateBy",
         [](Transform& t, int*) { return Tween::RotateBy(t, Math::Up(), 360.f, 1.f).SetLoops(-1); }},
        {"Float of its object",
         [](Transform& t, int* calls) {
             return Tween::Float(&t.gameObject(), 0.f, 1.f, 1.f, [calls](float) { ++*calls; });
         }},
        {"Delay of its object",
         [](Transform& t, int* calls) {
             return Tween::Delay(
                 1.f, [calls] { ++*calls; }, &t.gameObject());
         }},
    };
    for (bool paused : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (paused ? ", paused" : ""));
            Restart();
            Transform& box = Box();
            int calls = 0, completions = 0;
            Tween tween = c.start(box, &calls).OnComplete([&] { ++completions; });
            Step(10);
            if (paused) tween.Pause();
            GameObject::Destroy(&box.gameObject());
            // Destruction need not take hold until the next frame, so one more setter call is
            // allowed, but no more.
            int callsBefore = calls;
            Step();
            EXPECT_FALSE(tween.IsActive()) << "the handle reads inactive once the target is gone";
            // Every call on the stale handle is harmless.
            tween.SetEase(Ease::OutBack).SetLoops(3).SetDelay(1.f).OnComplete([&] { ++completions; });
            tween.Play();
            tween.Restart();
            // On a live tween this would run the completion, so the zero below shows that the
            // handle no longer reaches anything.
            tween.Kill(true);
            Step(120);
            EXPECT_EQ(completions, 0);
            EXPECT_LE(calls, callsBefore + 1) << "at most the frame of the destruction itself";
            EXPECT_EQ(Running(), 0u);
        }
    }
}

// The second tween is born while the first is being finished on frame 30. It must not advance in
// that same frame: it is half way on frame 45 and done on frame 60.
TEST_F(Tweens, TweenStartedInACompletionRunsItsWholeDuration) {
    Transform& box = Box();
    std::vector<long long> completedOn;
    Tween::Move(box, Vec3(10.f, 0.f, 0.f), 0.5f).OnComplete([&] {
        completedOn.push_back(engine::Time::frameCount());
        Tween::Move(box, Vec3(0.f), 0.5f).OnComplete([&] { completedOn.push_back(engine::Time::frameCount()); });
    });
    Step(30);
    EXPECT_EQ(box.position().x, 10.f);
    Step(15);
    EXPECT_NEAR(box.position().x, 5.f, 1e-3f);
    Step(15);
    EXPECT_EQ(completedOn, (std::vector<long long>{30, 60}));
    EXPECT_TRUE(Exactly(box.position(), Vec3(0.f)));
}

TEST_F(Tweens, TweenStartedDuringUpdateRunsItsWholeDuration) {
    Host& host = GameObject::Create("host").AddComponent<Host>();
    int completions = 0;
    host.onUpdate = [&] {
        // Update runs every frame, so without this test a new tween would start each time. The one
        // made on frame 1 finishes on frame 31.
        if (engine::Time::frameCount() == 1)
            Tween::Move(host.transform(), Vec3(10.f, 0.f, 0.f), 0.5f).OnComplete([&] { ++completions; });
    };
    Step();
    EXPECT_EQ(host.transform().position().x, 0.f) << "the frame it was made in is over before it began";
    Step(15);
    EXPECT_NEAR(host.transform().position().x, 5.f, 1e-3f);
    Step(14);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host.transform().position().x, 10.f);
}

TEST_F(Tweens, SetterThatStartsOtherTweensIsSafe) {
    struct State {
        bool spawned = false;
        std::vector<float> values;
        int fired = 0;
    };
    struct Case {
        float seconds;
        // How often the setter is called: once for a zero-length tween, six times for 0.1 s. The
        // start value is not reported separately.
        std::size_t updates;
    };
    for (Case c : {Case{0.f, 1}, Case{0.1f, 6}}) {
        SCOPED_TRACE(c.seconds);
        Restart();
        State state;
        // A small capture, kept inside the tween itself: it must stay valid while the setter adds tweens.
        Tween::Float(nullptr, 0.f, 1.f, c.seconds, [s = &state](float v) {
            if (!s->spawned) {
                s->spawned = true;
                // Eight new tweens while this one is being updated are meant to make the engine's
                // storage grow underneath the running setter.
                for (int i = 0; i < 8; ++i) Tween::Delay(0.f, [s] { ++s->fired; });
            }
            // Uses the capture again after the new tweens exist, so a setter whose closure had
            // been moved or freed meanwhile would go wrong here.
            s->values.push_back(v);
        });
        Step(10);
        EXPECT_EQ(state.values.size(), c.updates);
        EXPECT_EQ(state.values.back(), 1.f);
        EXPECT_EQ(state.fired, 8);
    }
}

TEST_F(Tweens, TweensOnManyObjectsAllLandOnTheirTargets) {
    std::vector<Transform*> boxes;
    std::vector<Vec3> targets;
    int completions = 0;
    for (int i = 0; i < 200; ++i) {
        // Pointers are kept while more objects are created, so the test relies on transforms
        // staying at their address.
        boxes.push_back(&Box(Vec3(static_cast<float>(i), 0.f, 0.f)));
        targets.push_back(Vec3(static_cast<float>(i) * 0.37f, static_cast<float>(i % 7) - 3.3f, 1.1f));
        // Durations run from 0.1 s to 2 s in twenty steps. Ten tweens end together every six
        // frames while the others go on, and two seconds cover the longest.
        float seconds = 0.1f * static_cast<float>(1 + i % 20);
        Tween::Move(*boxes.back(), targets.back(), seconds)
            .SetEase(i % 2 ? Ease::OutBack : Ease::Linear)
            .OnComplete([&] { ++completions; });
    }
    Step(Frames(2.f));
    EXPECT_EQ(completions, 200);
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_TRUE(Exactly(boxes[i]->position(), targets[i])) << i;
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Tweens, UnscaledTweenRunsWhileGameTimeIsPaused) {
    Transform& scaled = Box(Vec3(0.f), "scaled");
    Transform& unscaled = Box(Vec3(0.f), "unscaled");
    Tween::Move(scaled, Vec3(10.f, 0.f, 0.f), 0.5f);
    Tween::Move(unscaled, Vec3(10.f, 0.f, 0.f), 0.5f).SetUnscaled();
    // With game time stopped, the scaled tween gains nothing in 30 frames and still needs its full
    // 30 once the scale is back at 1.
    engine::Time::SetTimeScale(0.f);
    Step(30);
    EXPECT_EQ(scaled.position().x, 0.f);
    EXPECT_EQ(unscaled.position().x, 10.f);
    engine::Time::SetTimeScale(1.f);
    Step(30);
    EXPECT_EQ(scaled.position().x, 10.f);
}

TEST_F(Tweens, HandleFromAnEndedEngineStaysInactive) {
    Tween old = Tween::Move(Box(), Vec3(10.f), 1.f);
    Restart();
    Transform& box = Box();
    Tween fresh = Tween::Move(box, Vec3(10.f), 1.f);
    EXPECT_FALSE(old.IsActive());
    // Were ids handed out afresh for each engine, this stale handle could match the new tween and
    // stop it.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NE(old.id(), fresh.id());
}

TEST_F(Tweens, DefaultHandleIsInactiveAndHarmless) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    // The setters chain even without a tween behind the handle, and the completion given to them
    // is dropped: running it would fail the test.
    none.SetEase(Ease::InBack).SetLoops(2).OnComplete([] { ADD_FAILURE() << "never runs"; });
    none.Play();
    none.Restart();
    none.Kill(true);
    Step();
}

}  // namespace
