/*
 * Exercises engine routines, coroutines started through a behaviour and resumed frame by frame.
 * The coroutines defined first leave evidence in strings, frame numbers or a live counter; each
 * test starts some of them on a Host, advances frames with Step and compares that evidence with
 * exact expectations. The coroutines write through raw pointers to test locals and the fixture's
 * journal, so those targets must outlive every resumption. Tests that loop over cases call Restart
 * before making a new Host, because expected frame numbers count from a newly started engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitForSeconds;

namespace {

class Routines : public testsupport::EngineTest {
protected:
    // Counts across the whole engine, not for one behaviour, so a test that expects 0 also catches
    // routines left behind by another host.
    std::size_t Running() { return engine->routines().Count(); }
};

/// A behaviour that owns routines; its frame callbacks run whatever the test plugs in.
class Host : public engine::Behaviour {
public:
    // Each may stay empty. The overrides test before calling because invoking an empty
    // std::function throws std::bad_function_call.
    std::function<void()> onStart, onUpdate, onLateUpdate;

protected:
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

Host& MakeHost(const char* name = "host") { return GameObject::Create(name).AddComponent<Host>(); }

/// Counts itself while alive: shows whether a routine's locals were destroyed.
class Alive {
public:
    explicit Alive(int* count) : count_(count) { ++*count_; }
    ~Alive() { --*count_; }
    // A copy would lower the counter on destruction without having raised it, so copying is ruled
    // out.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;

private:
    int* count_;
};

// The label is taken by value so that the coroutine keeps its own copy. A reference to the
// caller's temporary would dangle by the time ".end" is built after the wait.
Routine WaitThenNote(std::vector<std::string>* out, float seconds, std::string label) {
    out->push_back(label + ".begin");
    co_await WaitForSeconds(seconds);
    out->push_back(label + ".end");
}

/// Holds a local for as long as it runs; it would note "end" after a long wait.
Routine Hold(int* alive, std::vector<std::string>* out) {
    // Lives in the coroutine's own state, so the count stays at 1 across the wait and drops when
    // the body ends or the suspended routine is destroyed.
    Alive guard(alive);
    out->push_back("begin");
    co_await WaitForSeconds(1.f);
    out->push_back("end");
}

/// Waits each of `waits` in turn and records the frame on which each one ended.
Routine WaitEach(std::vector<float> waits, std::vector<long long>* frames) {
    for (float w : waits) {
        co_await WaitForSeconds(w);
        // Read after the wait, so it is the frame of resumption. The next wait begins on this same
        // frame, which makes consecutive waits add up.
        frames->push_back(engine::Time::frameCount());
    }
}

/// Records the frame of every resumption from NextFrame, `times` times.
Routine EveryFrame(int times, std::vector<long long>* frames) {
    for (int i = 0; i < times; ++i) {
        co_await NextFrame();
        frames->push_back(engine::Time::frameCount());
    }
}

Routine Ticker(std::vector<std::string>* out, std::string label) {
    // Has no end of its own: it runs until something stops it, which makes it suitable for showing
    // who is still running.
    for (;;) {
        co_await NextFrame();
        out->push_back(label);
    }
}

Routine Child(std::vector<std::string>* out, int depth) {
    out->push_back("child" + std::to_string(depth) + ".begin");
    // Recursion comes before this level's own wait, so begins run from the outside in and ends
    // from the inside out. With depth 3, child1 ends after 0.5 s, child2 after 1 s and child3
    // after 1.5 s.
    if (depth > 1) co_await Child(out, depth - 1);
    co_await WaitForSeconds(0.5f);
    out->push_back("child" + std::to_string(depth) + ".end");
}

Routine Parent(std::vector<std::string>* out, int depth) {
    out->push_back("parent.begin");
    // No wait follows this one, so "parent.end" lands on the same frame as the end of the
    // outermost child.
    co_await Child(out, depth);
    out->push_back("parent.end");
}

Routine Instant(std::vector<std::string>* out) {
    out->push_back("instant");
    // Needed although it returns nothing: without any co_ keyword in the body the function would
    // not be a coroutine.
    co_return;
}

Routine AwaitsInstant(std::vector<std::string>* out) {
    co_await Instant(out);
    out->push_back("after");
    co_await NextFrame();
    out->push_back("next");
}

// The first flag chooses whether the error arises during the start or on a later resumption, the
// second whether it derives from std::exception. The thrown int carries no what() and can't be
// caught as a standard exception.
Routine Fails(bool waitFirst, bool standardError) {
    if (waitFirst) co_await NextFrame();
    if (standardError) throw std::runtime_error("boom");
    throw 42;
}

Routine AwaitsFailing(bool childWaits, int* alive, std::vector<std::string>* out) {
    // Created before the failing await, so the count returns to 0 only if the error also unwinds
    // or destroys this outer routine.
    Alive guard(alive);
    out->push_back("parent.begin");
    co_await Fails(childWaits, true);
    out->push_back("parent.after");
}

Routine StopsSelf(Host* host, RoutineHandle* self, int* alive, std::vector<std::string>* out) {
    Alive guard(alive);
    // The body runs up to here inside StartRoutine, before the test has assigned the returned
    // handle to *self. Reading *self without this wait would find an empty handle.
    co_await NextFrame();
    host->StopRoutine(*self);
    out->push_back("after stop");  // stopping is deferred until the routine waits again
    co_await NextFrame();
    out->push_back("resumed after stop");
}

Routine StopsOther(Host* host, RoutineHandle* victim) {
    // Finishes without waiting, so the stop has already been requested when the StartRoutine call
    // that launched this routine returns.
    host->StopRoutine(*victim);
    co_return;
}

/// Starts a routine that stops this one while this one is still running.
Routine StoppedByWhatItStarts(Host* host, RoutineHandle* self, int* alive, std::vector<std::string>* out) {
    Alive guard(alive);
    co_await NextFrame();
    // The victim is the routine executing this very line, further up the call stack. Its state
    // can't be destroyed yet, so it must carry on to its next wait.
    host->StartRoutine(StopsOther(host, self));
    out->push_back("after stop");
    co_await NextFrame();
    out->push_back("resumed after stop");
}

/// Stops everything of its behaviour, itself included, and starts a fresh routine in its place.
Routine StartsOver(Host* host, std::vector<std::string>* out) {
    co_await NextFrame();
    // The order matters: stopping covers the routines that exist now, so the ticker started on the
    // next line survives. Swapped, it would be stopped as well.
    host->StopAllRoutines();
    host->StartRoutine(Ticker(out, "fresh"));
    co_await NextFrame();
    out->push_back("resumed after stop");
}

Routine DeactivatesItsObject(Host* host, int* alive, std::vector<std::string>* out) {
    Alive guard(alive);
    co_await NextFrame();
    // Happens while this routine is running, so its end has to be put off to the next wait, as
    // with a routine that stops itself.
    host->gameObject().SetActive(false);
    co_await NextFrame();
    out->push_back("resumed while inactive");
}

Routine Finishes(int* alive) {
    Alive guard(alive);
    co_await NextFrame();
}

TEST_F(Routines, RunUpToTheirFirstWaitInsideStartRoutine) {
    Host& host = MakeHost();
    // No Step follows, so whatever the journal holds was written inside StartRoutine.
    RoutineHandle handle = host.StartRoutine(WaitThenNote(&journal, 1.f, "r"));
    EXPECT_EQ(journal, (std::vector<std::string>{"r.begin"}));
    EXPECT_TRUE(handle);
    EXPECT_EQ(Running(), 1u);
}

TEST_F(Routines, ThatFinishWithoutWaitingGiveAStaleHandle) {
    Host& host = MakeHost();
    RoutineHandle handle = host.StartRoutine(Instant(&journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"instant"}));
    // The routine was over before StartRoutine returned, so the handle has nothing left to refer
    // to and tests false.
    EXPECT_FALSE(handle);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, WaitForSecondsResumesOnTheFirstFrameAtOrAfterItsTime) {
    struct Case {
        float seconds;
        long long frame;  // of 1/60 s, counted from the frame the routine started on
    };
    // The expected frame is the first n with n/60 >= seconds. For example 0.01 s is 0.6 of a frame
    // and gives 1, while 0.02 s is 1.2 frames and gives 2.
    for (Case c : {Case{0.5f, 30}, Case{1.f, 60}, Case{3.f, 180}, Case{0.01f, 1}, Case{0.02f, 2}}) {
        SCOPED_TRACE(c.seconds);
        Restart();
        Host& host = MakeHost();
        std::vector<long long> frames;
        host.StartRoutine(WaitEach({c.seconds}, &frames));
        double startedAt = engine::Time::time();
        // The frame limit turns a routine that never resumes into a failed expectation instead of
        // an endless loop.
        while (frames.empty() && engine::Time::frameCount() < 1000) {
            double before = engine::Time::time();
            Step();
            if (frames.empty()) {
                EXPECT_LT(engine::Time::time() - startedAt, c.seconds) << "passed its time without resuming";
            } else {
                // Together with the next check this brackets the resumption: the time has been
                // reached on this frame and had not been on the previous one. The small allowance
                // absorbs rounding in the summed frame times.
                EXPECT_GE(engine::Time::time() - startedAt + 1e-6, c.seconds) << "resumed early";
                EXPECT_LT(before - startedAt, c.seconds) << "resumed late";
            }
        }
        EXPECT_EQ(frames, std::vector<long long>{c.frame});
    }
}

TEST_F(Routines, WaitsStartedDuringAFrameCountFromThatFrame) {
    Host& host = MakeHost();
    std::vector<long long> frames;
    host.onStart = [&] { host.StartRoutine(WaitEach({1.f}, &frames)); };
    Step();  // frame 1: Start, at 1/60 s
    // Brings the count to frame 60, which is only 59/60 s after the start. The wait is due at
    // 61/60 s, hence frame 61.
    Step(59);
    EXPECT_TRUE(frames.empty());
    Step();
    EXPECT_EQ(frames, std::vector<long long>{61});
}

TEST_F(Routines, SequenceOfWaitsAddsUp) {
    Host& host = MakeHost();
    std::vector<long long> frames;
    host.StartRoutine(WaitEach({1.f, 0.5f, 2.f, 0.25f}, &frames));
    Step(300);
    // The running sums are 1, 1.5, 3.5 and 3.75 s, which at 60 frames a second give these numbers.
    EXPECT_EQ(frames, (std::vector<long long>{60, 90, 210, 225}));
}

TEST_F(Routines, NextFrameResumesOnEachFollowingFrame) {
    Host& host = MakeHost();
    std::vector<long long> frames;
    host.StartRoutine(EveryFrame(3, &frames));
    // Two frames more than the routine needs, so that an extra resumption would show up.
    Step(5);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2, 3}));
}

TEST_F(Routines, StartedDuringUpdateWaitForTheNextFrameAtLeast) {
    struct Case {
        const char* what;
        std::function<Routine(std::vector<long long>*)> make;
    };
    // Routines resume after Update, so one started in Update on frame 2 could be picked up again
    // on that same frame. A zero wait is the harder case, being due at once: its first resumption
    // must still come on frame 3, and the second wait, begun there, must last until frame 4.
    const std::vector<Case> cases = {
        {"NextFrame", [](std::vector<long long>* f) { return EveryFrame(2, f); }},
        {"WaitForSeconds(0)",
         [](std::vector<long long>* f) {
             return WaitEach({0.f, 0.f}, f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Host& host = MakeHost();
        std::vector<long long> frames;
        host.onUpdate = [&] {
            if (engine::Time::frameCount() == 2) host.StartRoutine(c.make(&frames));
        };
        Step(5);
        EXPECT_EQ(frames, (std::vector<long long>{3, 4}));
    }
}

TEST_F(Routines, ResumeAfterUpdateAndBeforeTweensAndLateUpdate) {
    Host& host = MakeHost();
    host.onUpdate = [&] { journal.push_back("update"); };
    host.onLateUpdate = [&] { journal.push_back("late update"); };
    host.StartRoutine(Ticker(&journal, "routine"));
    // With no delay it completes in the first frame, so a single Step puts all four kinds of
    // callback in the journal.
    engine::Tween::Delay(0.f, [&] { journal.push_back("tween completion"); });
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "routine", "tween completion", "late update"}));
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItToItsEndFirst) {
    struct Case {
        int depth;
        std::vector<std::string> atStart, atEnd;
    };
    const std::vector<Case> cases = {
        {1, {"parent.begin", "child1.begin"}, {"child1.end", "parent.end"}},
        {3,
         {"parent.begin", "child3.begin", "child2.begin", "child1.begin"},
         {"child1.end", "child2.end", "child3.end", "parent.end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Restart();
        journal.clear();
        Host& host = MakeHost();
        host.StartRoutine(Parent(&journal, c.depth));
        EXPECT_EQ(journal, c.atStart);
        // Each level waits half a second after the one it awaited has ended.
        for (int level = 1; level <= c.depth; ++level) {
            journal.clear();
            // Stops one frame short of the half second, so the Step after it pins the end to
            // exactly the 30th frame.
            Step(29);
            EXPECT_TRUE(journal.empty());
            Step();
            std::vector<std::string> expected{"child" + std::to_string(level) + ".end"};
            // Only the outermost child, whose level equals the depth, releases the parent.
            if (level == c.depth) expected.push_back("parent.end");
            EXPECT_EQ(journal, expected);
        }
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(Routines, AwaitingARoutineThatNeverWaitsGoesStraightOn) {
    Host& host = MakeHost();
    host.StartRoutine(AwaitsInstant(&journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"instant", "after"}));
    Step();
    EXPECT_EQ(journal.back(), "next");
}

TEST_F(Routines, StopRoutineEndsItAndDestroysItsLocals) {
    Host& host = MakeHost();
    int alive = 0;
    RoutineHandle handle = host.StartRoutine(Hold(&alive, &journal));
    EXPECT_EQ(alive, 1);
    Step(10);
    host.StopRoutine(handle);
    // Checked without a Step: a routine suspended at a wait is destroyed at once, unlike one
    // stopped while it is running.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Running(), 0u);
    host.StopRoutine(handle);  // a stale handle does nothing
    // Two seconds, well beyond the one-second wait, so a routine that had survived would have
    // noted "end".
    Step(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, FinishedRoutineDestroysItsLocals) {
    Host& host = MakeHost();
    int alive = 0;
    host.StartRoutine(Finishes(&alive));
    EXPECT_EQ(alive, 1);
    Step();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, StopAllRoutinesEndsOnlyThoseOfThatBehaviour) {
    Host& a = MakeHost("a");
    Host& b = MakeHost("b");
    a.StartRoutine(Ticker(&journal, "a1"));
    a.StartRoutine(Ticker(&journal, "a2"));
    b.StartRoutine(Ticker(&journal, "b"));
    Step();
    a.StopAllRoutines();
    // Drops the entries from the frame before the stop, leaving only what runs after it.
    journal.clear();
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(Running(), 1u);
}

TEST_F(Routines, RoutineStoppingItselfRunsOnToItsNextWaitAndNeverResumes) {
    Host& host = MakeHost();
    int alive = 0;
    RoutineHandle self;
    // The handle's address goes in before the handle has a value; the routine reads it only after
    // its first wait.
    self = host.StartRoutine(StopsSelf(&host, &self, &alive, &journal));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(alive, 0);
    Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, RoutineStoppedByOneItStartedEndsAtItsNextWait) {
    Host& host = MakeHost();
    int alive = 0;
    RoutineHandle self;
    self = host.StartRoutine(StoppedByWhatItStarts(&host, &self, &alive, &journal));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(alive, 0);
    Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, RoutineCanStopAllAndStartAFreshOne) {
    Host& host = MakeHost();
    host.StartRoutine(StartsOver(&host, &journal));
    host.StartRoutine(Ticker(&journal, "old"));
    Step();  // StartsOver stops both, then starts "fresh"
    // Whether "old" still ticked on the first frame depends on the order of resumption, so that
    // frame's entries are discarded.
    journal.clear();
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"fresh", "fresh"}));
    EXPECT_EQ(Running(), 1u);
}

TEST_F(Routines, StopWhenTheirOwnerIsDestroyed) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "behaviour destroyed");
        Restart();
        journal.clear();
        Host& host = MakeHost();
        int alive = 0;
        host.StartRoutine(Hold(&alive, &journal));
        Step(10);
        if (wholeObject)
            GameObject::Destroy(&host.gameObject());
        else
            GameObject::Destroy(&host);
        // The checks come after a frame, so they hold whether destruction is immediate or carried
        // out during the frame.
        Step();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(Running(), 0u);
        Step(120);
        EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    }
}

TEST_F(Routines, StopWhenTheirObjectOrAParentIsDeactivated) {
    for (bool parentSwitched : {false, true}) {
        SCOPED_TRACE(parentSwitched ? "parent deactivated" : "own object deactivated");
        Restart();
        journal.clear();
        GameObject& parent = GameObject::Create("parent");
        Host& host = MakeHost("child");
        host.transform().SetParent(&parent.transform());
        int alive = 0;
        host.StartRoutine(Hold(&alive, &journal));
        Step(10);
        (parentSwitched ? parent : host.gameObject()).SetActive(false);
        // No Step comes in between: deactivating the object or its parent ends the waiting routine
        // within the SetActive call.
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(Running(), 0u);
        (parentSwitched ? parent : host.gameObject()).SetActive(true);
        // Runs with the object active again, to show that reactivation does not bring the routine
        // back.
        Step(120);
        EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    }
}

TEST_F(Routines, RoutineDeactivatingItsOwnObjectEndsAtItsNextWait) {
    Host& host = MakeHost();
    int alive = 0;
    host.StartRoutine(DeactivatesItsObject(&host, &alive, &journal));
    Step();
    EXPECT_EQ(alive, 0);
    host.gameObject().SetActive(true);
    Step(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedWithAWarning) {
    Host& host = MakeHost();
    host.gameObject().SetActive(false);
    // This routine notes "r.begin" before it waits, so an empty journal proves that the body was
    // never entered.
    RoutineHandle handle = host.StartRoutine(WaitThenNote(&journal, 0.f, "r"));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("Routine not started"));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, WaitForSecondsFollowsTheTimeScale) {
    struct Case {
        float scale;
        int framesForOneSecond;
    };
    // At scale 2 each frame adds 2/60 s, so one second takes 30 frames; at 0.5 it takes 120.
    for (Case c : {Case{2.f, 30}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.scale);
        Restart();
        Host& host = MakeHost();
        std::vector<long long> frames;
        engine::Time::SetTimeScale(c.scale);
        host.StartRoutine(WaitEach({1.f}, &frames));
        Step(c.framesForOneSecond - 1);
        EXPECT_TRUE(frames.empty());
        Step();
        EXPECT_EQ(frames.size(), 1u);
    }
}

TEST_F(Routines, TimeScaleZeroFreezesWaitForSeconds) {
    Host& host = MakeHost();
    std::vector<long long> frames;
    host.StartRoutine(WaitEach({1.f}, &frames));
    Step(30);
    engine::Time::SetTimeScale(0.f);
    Step(600);
    EXPECT_TRUE(frames.empty());
    engine::Time::SetTimeScale(1.f);
    Step(29);
    EXPECT_TRUE(frames.empty());
    Step();
    // 30 frames before the freeze, 600 during it and 30 after: frames are still counted at scale
    // zero, but only 60 of them advance the wait.
    EXPECT_EQ(frames, std::vector<long long>{660});
}

TEST_F(Routines, ErrorIsReportedAndEndsTheRoutine) {
    struct Case {
        const char* what;
        bool waitFirst;
        bool standardError;
        const char* message;
    };
    for (Case c : {Case{"before its first wait", false, true, "Routine stopped by an error: boom"},
                   Case{"after a wait", true, true, "Routine stopped by an error: boom"},
                   Case{"not a std::exception", true, false, "Routine stopped by an unknown error"}}) {
        SCOPED_TRACE(c.what);
        Restart();
        log.Clear();
        Host& host = MakeHost();
        host.StartRoutine(Fails(c.waitFirst, c.standardError));
        Step(3);
        EXPECT_EQ(log.Count(c.message), 1);
        // The previous check looks for the right message; this one makes sure no other error was
        // logged beside it.
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(Routines, ErrorInAnAwaitedRoutineEndsTheAwaitingOneToo) {
    for (bool childWaits : {false, true}) {
        SCOPED_TRACE(childWaits ? "child fails after waiting" : "child fails at once");
        Restart();
        log.Clear();
        journal.clear();
        Host& host = MakeHost();
        int alive = 0;
        host.StartRoutine(AwaitsFailing(childWaits, &alive, &journal));
        Step(3);
        EXPECT_EQ(journal, (std::vector<std::string>{"parent.begin"}));
        // Two routines end, yet the error is reported once, not once for each level it passes
        // through.
        EXPECT_EQ(log.Count("Routine stopped by an error: boom"), 1);
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(Routines, HandleFromAnEndedEngineStopsNothingInTheNextOne) {
    int aliveOld = 0, aliveNew = 0;
    RoutineHandle old = MakeHost("old").StartRoutine(Hold(&aliveOld, &journal));
    Restart();
    EXPECT_EQ(aliveOld, 0) << "ending the engine ends its routines";
    Host& host = MakeHost("new");
    RoutineHandle fresh = host.StartRoutine(Hold(&aliveNew, &journal));
    // Each handle belongs to the first routine started in its engine, so a handle that held only a
    // position would compare equal here and the stale one would stop the new routine.
    EXPECT_NE(old, fresh);
    host.StopRoutine(old);
    EXPECT_EQ(aliveNew, 1);
    EXPECT_EQ(Running(), 1u);
    host.StopRoutine(fresh);  // before the counter it uses goes out of scope
    EXPECT_EQ(aliveNew, 0);
}

}  // namespace
