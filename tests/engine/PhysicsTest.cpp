/*
 * Steps a physics world and checks what it reports and where it puts things: trigger enters,
 * falling and sleeping bodies, rays, nearest points, and swarm layers compared with Bullet. Spawn
 * makes an object with a collider and a Recorder, which appends "self<-other" to the shared
 * journal on an enter; the tests then compare the journal or count its entries. A moved transform
 * shows in those reports after the next Step, so each phase of a test is a change followed by a
 * Step. Tests that loop over cases destroy their objects and step once more, because destruction
 * waits for the end of the frame and leftovers would meet the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SceneLoader.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "src/ShapeOverlap.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Physics : public testsupport::EngineTest {
protected:
    PhysicsWorld& world() { return Engine::Current().Module<PhysicsWorld>(); }
    // Counts exact matches, so "zone<-box" and "box<-zone" are separate tallies. The cast to int
    // lets the result be compared with plain literals without a sign mismatch.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

/// Writes "self<-other" into a journal on each trigger enter, then runs an optional reaction.
class Recorder : public Behaviour {
public:
    // The journal is borrowed and must outlive the recorder. Without a reaction the recorder just
    // writes.
    explicit Recorder(std::vector<std::string>* journal, std::function<void(Collider&)> react = {})
        : journal_(journal), react_(std::move(react)) {}

protected:
    // Writes before it reacts, so the entry is in the journal even when the reaction disables or
    // destroys one of the two objects.
    void OnTriggerEnter(Collider& other) override {
        journal_->push_back(name() + "<-" + other.name());
        // Calling an empty std::function would throw, and most recorders here have no reaction.
        if (react_) react_(other);
    }

private:
    std::vector<std::string>* journal_;
    std::function<void(Collider&)> react_;
};

/// Makes an object with a collider of type C, a recorder, at `at`.
template <class C, class... Args>
C& Spawn(std::vector<std::string>& journal, const char* name, Vec3 at, bool trigger, Args&&... shape) {
    // Builds the object in a fixed order: position, collider, trigger flag, recorder. The trailing
    // arguments go to the collider's constructor, so (journal, "zone", Vec3{0.f}, true, 1.f) with
    // SphereCollider gives a trigger of radius 1 at the origin; with none, the collider has its
    // default size.
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    C& c = o.AddComponent<C>(std::forward<Args>(shape)...);
    c.isTrigger = trigger;
    o.AddComponent<Recorder>(&journal);
    return c;
}

/// Makes an object with a trigger sphere during its own second Update.
class LateSpawner : public Behaviour {
public:
    explicit LateSpawner(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void Update() override {
        // Counts first and compares after, so the second Update gets past this line and later ones
        // return again: one object is made, however long the test runs.
        if (++updates_ != 2) return;
        Spawn<SphereCollider>(*journal_, "late", Vec3{0.2f, 0.f, 0.f}, true, 0.5f);
    }

private:
    std::vector<std::string>* journal_;
    int updates_ = 0;
};

// The zone has two enabled recorders and a disabled one, the box has one. An entry therefore adds
// two "zone<-box" lines and one "box<-zone"; a third zone line would mean that the disabled
// recorder was called.
TEST_F(Physics, TriggerEnterReachesEveryEnabledBehaviourOnBothObjectsOncePerEntry) {
    SphereCollider& zone = Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, true, 1.f);
    zone.gameObject().AddComponent<Recorder>(&journal);
    zone.gameObject().AddComponent<Recorder>(&journal).SetEnabled(false);
    BoxCollider& box = Spawn<BoxCollider>(journal, "box", Vec3{5.f, 0.f, 0.f}, false);
    Step(2);
    EXPECT_TRUE(journal.empty());

    box.transform().SetPosition({0.5f, 0.f, 0.f});
    // Five steps inside the zone give the same journal as one: a lasting overlap is not reported
    // again.
    Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone<-box", "zone<-box", "box<-zone"}));

    box.transform().SetPosition({5.f, 0.f, 0.f});
    // This step lets the world see the two apart. Without it the box would go from one overlapping
    // place to another and no second entry would begin.
    Step();
    box.transform().SetPosition({0.f, 0.5f, 0.f});
    Step(3);
    EXPECT_EQ(Count("zone<-box"), 4);
    EXPECT_EQ(Count("box<-zone"), 2);

    // Out of the world and back between two steps: still a new entry.
    box.SetEnabled(false);
    // No step runs while the box is off, so the new entry must come from the switching itself and
    // not from a step that found the pair apart.
    box.SetEnabled(true);
    Step();
    EXPECT_EQ(Count("box<-zone"), 3);
}

// The box is taken out before the first step, while it already lies inside the zone. Silence
// therefore has to come from its state and not from its place, and the first report has to come
// when it is back.
TEST_F(Physics, NothingIsReportedForAnInactiveObjectOrADisabledColliderUntilItIsBack) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> takeOut;
        std::function<void(Collider&)> bringBack;
    };
    const std::vector<Case> cases = {
        {"inactive object", [](Collider& c) { c.gameObject().SetActive(false); },
         [](Collider& c) { c.gameObject().SetActive(true); }},
        {"disabled collider", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); }},
        {"inactive parent",
         [](Collider& c) {
             // Here the box's own object and collider stay switched on, and the inactive parent
             // alone must keep it out. The way back finds that parent through the transform.
             GameObject& parent = GameObject::Create("parent");
             c.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         },
         [](Collider& c) { c.transform().parent()->gameObject().SetActive(true); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        journal.clear();
        SphereCollider& zone = Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, true, 1.f);
        BoxCollider& box = Spawn<BoxCollider>(journal, "box", Vec3{0.5f, 0.f, 0.f}, false);
        test.takeOut(box);
        Step(3);
        EXPECT_TRUE(journal.empty());
        test.bringBack(box);
        Step(2);
        EXPECT_EQ(journal, (std::vector<std::string>{"zone<-box", "box<-zone"}));
        GameObject::Destroy(&zone.gameObject());
        Transform* parent = box.transform().parent();
        // In the parent case the parent is destroyed, which takes the box along; destroying the
        // box alone would leave an empty parent behind in the scene.
        GameObject::Destroy(parent ? &parent->gameObject() : &box.gameObject());
        Step();
    }
}

TEST_F(Physics, LeavingTheWorldEndsTheOverlapAndComingBackIsANewEntry) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> takeOut;
        /// Empty when there is no way back (destroyed).
        std::function<void(Collider&)> bringBack;
        // True where the collider must leave the world during the call itself. Destruction waits
        // for the end of the frame, so those cases are checked after the steps below.
        bool atOnce;
    };
    const std::vector<Case> cases = {
        {"deactivate", [](Collider& c) { c.gameObject().SetActive(false); },
         [](Collider& c) { c.gameObject().SetActive(true); }, true},
        {"disable collider", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); }, true},
        {"destroy object", [](Collider& c) { GameObject::Destroy(&c.gameObject()); }, {}, false},
        {"destroy collider", [](Collider& c) { GameObject::Destroy(&c); }, {}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        journal.clear();
        SphereCollider& zone = Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, true, 1.f);
        // A Ref, because two cases destroy the collider: the Ref then turns empty and can be
        // tested, where a plain reference would dangle.
        Ref<Collider> mover(Spawn<CapsuleCollider>(journal, "mover", Vec3{0.f, 1.5f, 0.f}, false));
        Step();
        ASSERT_EQ(journal, (std::vector<std::string>{"zone<-mover", "mover<-zone"}));
        ASSERT_EQ(world().colliderCount(), 2u);

        test.takeOut(*mover);
        if (test.atOnce) {
            EXPECT_EQ(world().colliderCount(), 1u);
        }
        Step(2);
        EXPECT_EQ(world().colliderCount(), 1u);
        // The remembered pair must go with the collider. If it stayed, the return below would look
        // like the old overlap and bring no report.
        EXPECT_EQ(world().triggerPairCount(), 0u);
        // Still the two entries from the start: leaving writes nothing to the journal.
        EXPECT_EQ(journal.size(), 2u);
        if (test.bringBack) {
            test.bringBack(*mover);
            Step();
            EXPECT_EQ(Count("zone<-mover"), 2);
            EXPECT_EQ(Count("mover<-zone"), 2);
        }
        GameObject::Destroy(&zone.gameObject());
        // Empty after the destroy cases, whose collider is already gone.
        if (mover) GameObject::Destroy(&mover->gameObject());
        Step();
        EXPECT_EQ(world().colliderCount(), 0u);
    }
}

// All three objects overlap from the first step, so both pairs are due in the same step. The
// recorder of "a" takes out b's collider between the two reports, which shows whether the world
// looks at a collider's state again before it reports it.
TEST_F(Physics, ColliderTakenOutDuringACallbackGetsNoLaterReport) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> takeOut;
        // The whole journal in order. It relies on the pair with "a" being reported before the
        // pair with "b"; the other way round, b's entries would be written before anything took it
        // out.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"deactivate", [](Collider& c) { c.gameObject().SetActive(false); }, {"zone<-a", "a<-zone"}},
        {"disable collider", [](Collider& c) { c.SetEnabled(false); }, {"zone<-a", "a<-zone"}},
        // Destruction waits for the end of the frame: this step's enters still reach the object.
        {"destroy object",
         [](Collider& c) { GameObject::Destroy(&c.gameObject()); },
         {"zone<-a", "a<-zone", "zone<-b", "b<-zone"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        journal.clear();
        SphereCollider& zone = Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, true, 2.f);
        GameObject& a = GameObject::Create("a");
        a.AddComponent<BoxCollider>();
        GameObject& b = GameObject::Create("b");
        // Made before a's recorder, whose reaction captures this Ref. Both "a" and "b" are solid,
        // so contact between them adds no entries.
        Ref<Collider> bCollider(b.AddComponent<SphereCollider>());
        b.AddComponent<Recorder>(&journal);
        a.AddComponent<Recorder>(&journal, [&](Collider&) {
            if (bCollider) test.takeOut(*bCollider);
        });
        a.transform().SetPosition({0.5f, 0.f, 0.f});
        b.transform().SetPosition({-0.5f, 0.f, 0.f});
        Step(3);
        EXPECT_EQ(journal, test.expected);
        // The zone and "a" remain in every case: after three steps a destroyed "b" is gone as
        // surely as a disabled one.
        EXPECT_EQ(world().colliderCount(), 2u);
        EXPECT_EQ(world().triggerPairCount(), 1u);
        GameObject::Destroy(&zone.gameObject());
        GameObject::Destroy(&a);
        if (bCollider) GameObject::Destroy(&bCollider->gameObject());
        Step();
    }
}

// Three enters fall due in one step, and each reaction destroys both sides. The zone is thus
// destroyed up to three times in a frame, while reports that involve it are still to come; the
// loop over the pairs must survive that and still deliver them.
TEST_F(Physics, ObjectDestroyingItselfAndItsPartnerInACallbackLeavesTheLoopWhole) {
    Ref<Collider> zone(Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, true, 2.f));
    for (const char* name : {"a", "b", "c"}) {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<SphereCollider>(0.3f);
        // Captures the object by reference, which holds because it lives until the end of the
        // frame in which the reaction runs.
        o.AddComponent<Recorder>(&journal, [&o](Collider& other) {
            GameObject::Destroy(&o);
            GameObject::Destroy(&other.gameObject());
        });
    }
    Step(3);
    EXPECT_EQ(Count("zone<-a"), 1);
    EXPECT_EQ(Count("c<-zone"), 1);
    EXPECT_EQ(world().colliderCount(), 0u);
    // The Ref shows that the zone really was destroyed and did not merely leave the world.
    EXPECT_EQ(zone, nullptr);
}

TEST_F(Physics, ObjectMovedByATweenEntersATriggerOnce) {
    Spawn<BoxCollider>(journal, "gate", Vec3{5.f, 0.f, 0.f}, true);
    BoxCollider& mover = Spawn<BoxCollider>(journal, "mover", Vec3{0.f}, false);
    Tween::Move(mover.transform(), Vec3{10.f, 0.f, 0.f}, 1.f);
    // Runs half a second longer than the tween, so the mover has passed through the gate at x = 5
    // and come to rest at x = 10. A pass that spans several steps must count as one entry.
    StepSeconds(1.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"gate<-mover", "mover<-gate"}));
}

TEST_F(Physics, WhileGameTimeIsPausedNothingFallsButEntersAreStillReported) {
    Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, true, 1.f);
    BoxCollider& box = Spawn<BoxCollider>(journal, "box", Vec3{0.f, 5.f, 0.f}, false);
    box.gameObject().AddComponent<Rigidbody>();
    // With the scale at 0 no game time passes, so gravity moves nothing in ten steps. Looking for
    // overlaps must not depend on elapsed time, or a box placed by hand would go unnoticed during
    // a pause.
    Time::SetTimeScale(0.f);
    Step(10);
    EXPECT_FLOAT_EQ(box.transform().position().y, 5.f);
    box.transform().SetPosition({0.5f, 0.f, 0.f});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"zone<-box", "box<-zone"}));
}

// The zone is solid here and the late sphere is the trigger: one trigger in a pair is enough for
// both to be told.
TEST_F(Physics, ObjectMadeDuringUpdateTakesPartFromTheNextStep) {
    Spawn<SphereCollider>(journal, "zone", Vec3{0.f}, false, 1.f);
    GameObject::Create("spawner").AddComponent<LateSpawner>(&journal);
    Step(2);
    ASSERT_NE(SceneLoader::FindFirstObjectOfType<Recorder>(), nullptr);
    // The late collider is already registered in the frame that made it, though that frame's
    // physics step had passed. The count is thus 2 while the journal is still empty.
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_TRUE(journal.empty()) << "made after this frame's step";
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"zone<-late", "late<-zone"}));
}

// The ground is 1 thick and centred at y = -0.5, so its top lies at 0 and a cube of edge 1 must
// rest with its centre at 0.5.
TEST_F(Physics, ReleasedCubeFallsAndComesToRestOnTheGround) {
    Spawn<BoxCollider>(journal, "ground", Vec3{0.f, -0.5f, 0.f}, false, Vec3{20.f, 1.f, 20.f});
    BoxCollider& cube = Spawn<BoxCollider>(journal, "cube", Vec3{0.f, 6.f, 0.f}, false);
    Rigidbody& body = cube.gameObject().AddComponent<Rigidbody>();
    Step(30);
    // A check in mid-fall. Without it, a cube that was simply put on the ground would pass the
    // checks for rest below.
    EXPECT_LT(cube.transform().position().y, 5.f);
    EXPECT_LT(body.velocity().y, -2.f);
    StepSeconds(3.0);
    EXPECT_NEAR(cube.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(cube.transform().position().x, 0.f, 0.01f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_LT(Math::Angle(cube.transform().rotation(), Math::Identity()), 1.f);
    EXPECT_TRUE(journal.empty()) << "solid contact reports no trigger enter";
}

TEST_F(Physics, SleepingBodyWakesWhenItsWorldChanges) {
    struct Case {
        const char* name;
        // Applied to a cube that is already asleep. The simulation skips sleeping bodies, so a
        // change that fails to wake the cube leaves it hanging or standing where it was.
        std::function<void(Collider& ground, Rigidbody& cube)> change;
        std::function<void(Rigidbody& cube)> check;
    };
    auto height = [](Rigidbody& rb) { return rb.transform().position().y; };
    const std::vector<Case> cases = {
        {"ground disabled: it falls", [](Collider& ground, Rigidbody&) { ground.SetEnabled(false); },
         [&](Rigidbody& cube) { EXPECT_LT(height(cube), -3.f); }},
        {"ground deactivated: it falls", [](Collider& ground, Rigidbody&) { ground.gameObject().SetActive(false); },
         [&](Rigidbody& cube) { EXPECT_LT(height(cube), -3.f); }},
        {"lifted by game code: it lands again",
         [](Collider&, Rigidbody& cube) {
             // From 3 to the resting height of 0.5 is a drop of 2.5, about 0.7 seconds. One second
             // is enough to land but too short to fall asleep again, hence the check that the cube
             // is awake.
             cube.transform().SetPosition({0.f, 3.f, 0.f});
         },
         [&](Rigidbody& cube) {
             EXPECT_NEAR(height(cube), 0.5f, 0.03f);
             EXPECT_FALSE(cube.IsSleeping());
         }},
        {"made kinematic and lifted: it stays up",
         [](Collider&, Rigidbody& cube) {
             // Made kinematic before any step sees the new height, so gravity gets no chance to
             // pull the cube down from 3.
             cube.isKinematic = true;
             cube.transform().SetPosition({0.f, 3.f, 0.f});
         },
         [&](Rigidbody& cube) { EXPECT_FLOAT_EQ(height(cube), 3.f); }},
        {"pushed sideways: it slides",
         [](Collider&, Rigidbody& cube) {
             // Friction slows the cube, so the check asks for 0.3 and not for the 3 units that
             // free motion would cover in a second.
             cube.SetVelocity({3.f, 0.f, 0.f});
         },
         [](Rigidbody& cube) { EXPECT_GT(cube.transform().position().x, 0.3f); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Collider& ground = Spawn<BoxCollider>(journal, "ground", Vec3{0.f, -0.5f, 0.f}, false, Vec3{20.f, 1.f, 20.f});
        BoxCollider& box = Spawn<BoxCollider>(journal, "cube", Vec3{0.f, 0.5f, 0.f}, false);
        Rigidbody& cube = box.gameObject().AddComponent<Rigidbody>();
        StepSeconds(3.0);
        // The condition that the case rests on: with a cube still awake, the change would prove
        // nothing about waking.
        ASSERT_TRUE(cube.IsSleeping());
        test.change(ground, cube);
        StepSeconds(1.0);
        test.check(cube);
        GameObject::Destroy(&ground.gameObject());
        GameObject::Destroy(&cube.gameObject());
        Step();
    }
}

TEST_F(Physics, BodyMotionFollowsItsFlags) {
    struct Case {
        const char* name;
        bool kinematic;
        bool gravity;
        Vec3 velocity;
        /// Height change after one second, and how far it may be off.
        float rise;
        // Free fall over one second gives about 4.9, and motion worked out in steps lands slightly
        // off that, so the falling case gets 0.1. Kinematic bodies get nearly nothing, since they
        // must not move at all.
        float tolerance;
    };
    const std::vector<Case> cases = {
        {"dynamic falls", false, true, Vec3{0.f}, -4.95f, 0.1f},
        {"without gravity it floats", false, false, Vec3{0.f}, 0.f, 1e-4f},
        {"without gravity it keeps its velocity", false, false, Vec3{0.f, 2.f, 0.f}, 2.f, 0.05f},
        {"kinematic does not fall", true, true, Vec3{0.f}, 0.f, 1e-6f},
        {"kinematic ignores velocity", true, true, Vec3{0.f, 2.f, 0.f}, 0.f, 1e-6f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& o = GameObject::Create("body");
        o.transform().SetPosition({0.f, 10.f, 0.f});
        o.AddComponent<SphereCollider>();
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        // Flags and velocity are set before the first step, so the whole second runs under them.
        rb.isKinematic = test.kinematic;
        rb.useGravity = test.gravity;
        rb.SetVelocity(test.velocity);
        StepSeconds(1.0);
        EXPECT_NEAR(o.transform().position().y - 10.f, test.rise, test.tolerance);
        GameObject::Destroy(&o);
        Step();
    }
}

TEST_F(Physics, ShapesOverlapAtTheirScaledSize) {
    enum class Shape { Box, Sphere, Capsule };
    struct Case {
        const char* name;
        Shape shape;
        Vec3 scale;
        Vec3 eulerDegrees;
        // In the shape's own space, so scale applies to it: (0, 1, 0) at scale 2 puts the centre
        // at y = 2, and a box of edge 2 then reaches from 1 to 3.
        Vec3 center;
        /// Where a trigger probe of radius 0.1 sits, and whether it touches the shape.
        Vec3 probe;
        bool touches;
    };
    // The probe's radius of 0.1 makes the limits easy to trace. A box scaled by 4 ends at x = 2: a
    // probe at 2.05 reaches back to 1.95 and touches, one at 2.2 stops at 2.1. The "hair away"
    // cases leave a gap of 0.001, so a shape grown by a collision margin would fail them. For the
    // sphere scaled (1, 3, 1) the largest axis counts in all directions: its radius is 1.5 in x
    // too.
    const std::vector<Case> cases = {
        {"sphere scaled 2, inside", Shape::Sphere, Vec3{2.f}, Vec3{0.f}, Vec3{0.f}, {1.05f, 0.f, 0.f}, true},
        {"sphere scaled 2, outside", Shape::Sphere, Vec3{2.f}, Vec3{0.f}, Vec3{0.f}, {1.2f, 0.f, 0.f}, false},
        {"sphere takes the largest axis",
         Shape::Sphere,
         {1.f, 3.f, 1.f},
         Vec3{0.f},
         Vec3{0.f},
         {1.55f, 0.f, 0.f},
         true},
        {"box stretched in x, inside", Shape::Box, {4.f, 1.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {2.05f, 0.f, 0.f}, true},
        {"box stretched in x, outside", Shape::Box, {4.f, 1.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {2.2f, 0.f, 0.f}, false},
        {"box, a hair away", Shape::Box, {4.f, 1.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {2.101f, 0.f, 0.f}, false},
        {"box stretched, turned to z",
         Shape::Box,
         {4.f, 1.f, 1.f},
         {0.f, 90.f, 0.f},
         Vec3{0.f},
         {0.f, 0.f, 2.05f},
         true},
        {"box turned, old x end is empty",
         Shape::Box,
         {4.f, 1.f, 1.f},
         {0.f, 90.f, 0.f},
         Vec3{0.f},
         {2.05f, 0.f, 0.f},
         false},
        {"box centre scaled with it", Shape::Box, Vec3{2.f}, Vec3{0.f}, {0.f, 1.f, 0.f}, {0.f, 3.05f, 0.f}, true},
        {"box centre, below is empty", Shape::Box, Vec3{2.f}, Vec3{0.f}, {0.f, 1.f, 0.f}, {0.f, -0.2f, 0.f}, false},
        {"capsule tall, tip", Shape::Capsule, {1.f, 2.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {0.f, 2.05f, 0.f}, true},
        {"capsule tall, past the tip", Shape::Capsule, {1.f, 2.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {0.f, 2.2f, 0.f}, false},
        {"capsule tall, side", Shape::Capsule, {1.f, 2.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {0.55f, 1.f, 0.f}, true},
        {"capsule tall, a hair off the side",
         Shape::Capsule,
         {1.f, 2.f, 1.f},
         Vec3{0.f},
         Vec3{0.f},
         {0.601f, 1.f, 0.f},
         false},
        {"capsule tall, off the side", Shape::Capsule, {1.f, 2.f, 1.f}, Vec3{0.f}, Vec3{0.f}, {0.7f, 1.f, 0.f}, false},
        {"capsule wide is a ball", Shape::Capsule, {2.f, 1.f, 2.f}, Vec3{0.f}, Vec3{0.f}, {0.f, 1.05f, 0.f}, true},
        {"capsule wide, off the side", Shape::Capsule, {2.f, 1.f, 2.f}, Vec3{0.f}, Vec3{0.f}, {1.2f, 0.f, 0.f}, false},
        {"capsule lying on its side", Shape::Capsule, Vec3{1.f}, {0.f, 0.f, 90.f}, Vec3{0.f}, {1.05f, 0.f, 0.f}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        journal.clear();
        GameObject& o = GameObject::Create("shape");
        o.transform().SetLocalScale(test.scale);
        o.transform().SetEulerAngles(test.eulerDegrees);
        Collider* c = nullptr;
        if (test.shape == Shape::Box) c = &o.AddComponent<BoxCollider>();
        if (test.shape == Shape::Sphere) c = &o.AddComponent<SphereCollider>();
        if (test.shape == Shape::Capsule) c = &o.AddComponent<CapsuleCollider>();
        // Set after the collider was added and before the first step, so the step must use the
        // changed centre.
        c->center = test.center;
        Collider& probe = Spawn<SphereCollider>(journal, "probe", test.probe, true, 0.1f);
        Step();
        // The shape has no recorder, so the probe's side is the one to count.
        EXPECT_EQ(Count("probe<-shape"), test.touches ? 1 : 0);
        GameObject::Destroy(&o);
        GameObject::Destroy(&probe.gameObject());
        Step();
    }
}

}  // namespace

namespace {

// Layers told to ignore each other never meet; every other pair of layers still does, and the
// setting is symmetric and can be undone.
TEST_F(Physics, IgnoredLayersNeverMeetWhileOtherLayersStillDo) {
    constexpr int Swarm = 8;
    // A layer can ignore itself: members of the swarm then pass through each other and still meet
    // the rest.
    world().IgnoreLayerCollision(Swarm, Swarm);
    EXPECT_TRUE(world().GetIgnoreLayerCollision(Swarm, Swarm));
    EXPECT_FALSE(world().GetIgnoreLayerCollision(Swarm, 0));

    SphereCollider& a = Spawn<SphereCollider>(journal, "a", Vec3{0.f}, true, 0.5f);
    SphereCollider& b = Spawn<SphereCollider>(journal, "b", Vec3{0.2f, 0.f, 0.f}, true, 0.5f);
    a.gameObject().SetLayer(Swarm);
    b.gameObject().SetLayer(Swarm);
    // Stays on the default layer and overlaps both others, which shows that "a" and "b" are still
    // in the world and miss just each other.
    Spawn<SphereCollider>(journal, "hero", Vec3{0.f, 0.3f, 0.f}, true, 0.5f);
    Step(2);
    EXPECT_EQ(Count("a<-b") + Count("b<-a"), 0);
    EXPECT_EQ(Count("a<-hero"), 1);
    EXPECT_EQ(Count("b<-hero"), 1);

    world().IgnoreLayerCollision(Swarm, Swarm, false);
    // Moved out and back with a step between, so that a fresh entry begins under the lifted rule.
    // The counts then do not depend on what becomes of a pair that already overlapped while it was
    // ignored.
    b.transform().SetPosition({5.f, 0.f, 0.f});
    Step();
    b.transform().SetPosition({0.2f, 0.f, 0.f});
    Step();
    EXPECT_EQ(Count("a<-b"), 1);
    EXPECT_EQ(Count("b<-a"), 1);
}

}  // namespace

namespace {

// A ray stops at the nearest solid collider on its way, as the last step placed them: triggers, and
// layers that the asking layer ignores, are looked through.
TEST_F(Physics, RaycastFindsTheNearestSolidColliderAsTheLastStepPlacedThem) {
    constexpr int Swarm = 8;
    world().IgnoreLayerCollision(Swarm, Swarm);
    // Along the line x = z = 0 stand, from the top, the crate (4.5 to 5.5), the mist (1 to 3, a
    // trigger) and the ground (top at 0).
    BoxCollider& ground = Spawn<BoxCollider>(journal, "ground", Vec3{0.f, -0.5f, 0.f}, false, Vec3{10.f, 1.f, 10.f});
    Spawn<BoxCollider>(journal, "mist", Vec3{0.f, 2.f, 0.f}, true, Vec3{2.f});
    BoxCollider& crate = Spawn<BoxCollider>(journal, "crate", Vec3{0.f, 5.f, 0.f}, false, Vec3{1.f});
    crate.gameObject().SetLayer(Swarm);
    Step();

    PhysicsWorld::RaycastHit hit;
    // The two vectors are the ends of the ray and not an origin and a direction. From y = 10 to
    // the crate's top at 5.5 is the distance of 4.5 checked below.
    ASSERT_TRUE(world().Raycast({0.f, 10.f, 0.f}, {0.f, -10.f, 0.f}, hit));
    EXPECT_EQ(hit.collider, &crate) << "the first solid on the way";
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Math::Approximately(hit.normal, Math::Up()));

    // Asked on behalf of layer 8, which ignores itself: the ray passes the crate, then the mist,
    // and ends on the ground at 0.
    ASSERT_TRUE(world().Raycast({0.f, 10.f, 0.f}, {0.f, -10.f, 0.f}, hit, Swarm));
    EXPECT_EQ(hit.collider, &ground) << "the crate's layer is ignored by the asking layer; the trigger is no wall";
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);

    // Ends at y = 6, half a unit above the crate.
    EXPECT_FALSE(world().Raycast({0.f, 10.f, 0.f}, {0.f, 6.f, 0.f}, hit)) << "too short to reach the crate";
    EXPECT_FALSE(world().Raycast({20.f, 10.f, 0.f}, {20.f, -10.f, 0.f}, hit)) << "beside everything";

    // No step follows yet, so the next ray must still find the crate at its old place. Code that
    // moves something and casts a ray in the same frame sees the earlier layout.
    crate.transform().SetPosition({0.f, 50.f, 0.f});
    ASSERT_TRUE(world().Raycast({0.f, 10.f, 0.f}, {0.f, -10.f, 0.f}, hit));
    EXPECT_EQ(hit.collider, &crate) << "until the next step the crate is where the last one put it";
    Step();
    ASSERT_TRUE(world().Raycast({0.f, 10.f, 0.f}, {0.f, -10.f, 0.f}, hit));
    EXPECT_EQ(hit.collider, &ground);
}

// The nearest point of each shape to a point outside it lies on its surface, turned and scaled with its
// transform; a point inside is its own nearest point.
TEST_F(Physics, ClosestPointOfEachShapeFollowsItsTransform) {
    enum class Shape { Box, Sphere, Capsule };
    struct ClosestCase {
        const char* name;
        Shape shape;
        Vec3 point;
        Vec3 expected;
    };
    // Each shape stands at (10, 0, 0), turned 90 degrees about Y and scaled 2 along its local Y; the box
    // is 1 x 1 x 4 (so 1 x 2 x 4 scaled, and its long side runs along world X once turned), the sphere
    // has radius 1 (2 scaled), the capsule radius 0.5 and height 2 (4 scaled: a straight part of 3).
    const std::vector<ClosestCase> cases = {
        {"box, beside its long side", Shape::Box, {10.f, 0.f, 5.f}, {10.f, 0.f, 0.5f}},
        {"box, off its end", Shape::Box, {20.f, 3.f, 0.f}, {12.f, 1.f, 0.f}},
        {"box, inside", Shape::Box, {11.f, 0.5f, 0.2f}, {11.f, 0.5f, 0.2f}},
        {"sphere, outside", Shape::Sphere, {10.f, 0.f, 6.f}, {10.f, 0.f, 2.f}},
        {"sphere, inside", Shape::Sphere, {10.5f, 0.f, 0.f}, {10.5f, 0.f, 0.f}},
        {"capsule, beside", Shape::Capsule, {13.f, 1.f, 0.f}, {10.5f, 1.f, 0.f}},
        {"capsule, above its cap", Shape::Capsule, {10.f, 9.f, 0.f}, {10.f, 2.f, 0.f}},
        {"capsule, inside", Shape::Capsule, {10.f, -1.f, 0.2f}, {10.f, -1.f, 0.2f}},
    };
    for (const ClosestCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = GameObject::Create("shape");
        o.transform().SetPosition({10.f, 0.f, 0.f});
        o.transform().SetEulerAngles({0.f, 90.f, 0.f});
        o.transform().SetLocalScale({1.f, 2.f, 1.f});
        Collider* collider = nullptr;
        if (c.shape == Shape::Box) collider = &o.AddComponent<BoxCollider>(Vec3{1.f, 1.f, 4.f});
        if (c.shape == Shape::Sphere) collider = &o.AddComponent<SphereCollider>(1.f);
        if (c.shape == Shape::Capsule) collider = &o.AddComponent<CapsuleCollider>(0.5f, 2.f);
        collider->SetEnabled(false);  // out of the physics world: the shape alone answers
        // For the box, the point (20, 3, 0) is cut to the ends of the turned shape: x to 10 + 2 =
        // 12 and y to 1. For the capsule, y = 1 lies within the straight part (-1.5 to 1.5), so
        // the answer keeps that height and sits 0.5 from the axis, at x = 10.5.
        const Vec3 nearest = collider->ClosestPoint(c.point);
        EXPECT_LT(glm::distance(nearest, c.expected), 1e-4f) << nearest.x << ", " << nearest.y << ", " << nearest.z;
        // The bounding radius, taken from the world centre, must reach at least as far as this
        // point of the shape; if it were too small, a quick rejection by radius could miss real
        // contacts. The 1e-4 allows for rounding.
        EXPECT_GE(collider->BoundingRadius() + 1e-4f, glm::distance(nearest, collider->worldCenter()));
        GameObject::Destroy(&o);
        Step();
    }
}

}  // namespace

namespace {

// --- swarm layers ----------------------------------------------------------------------------------------

enum class SwarmShape { Box, Sphere, Capsule };

// The box has three different edges, so a mixed-up axis or a wrong turn changes the result, which
// a cube could hide.
Collider& AddShape(GameObject& o, SwarmShape shape) {
    if (shape == SwarmShape::Box) return o.AddComponent<BoxCollider>(Vec3{1.f, 0.6f, 1.4f});
    if (shape == SwarmShape::Sphere) return o.AddComponent<SphereCollider>(0.45f);
    return o.AddComponent<CapsuleCollider>(0.3f, 1.6f);
}

// Scale goes into the shape itself, while centre and rotation travel beside it. It reads the
// transform directly, so the answer holds before any step has run.
ShapeOverlap::Placed PlacedOf(const Collider& c) {
    return {c.ShapeAt(c.transform().lossyScale()), c.worldCenter(), c.transform().rotation()};
}

// The world's own test of swarm colliders agrees with Bullet's on every pairing of shapes, turned and
// scaled, near and apart: the same pairs enter whether both are in Bullet, one is in a swarm, or both are.
// NOTE: Bullet rounds a box's corners and edges by its collision margin (0.04), so pairs within a few
// hundredths of touching may be told apart differently; those are left out.
TEST_F(Physics, SwarmCollidersMeetWhatBulletColliderWouldMeet) {
    constexpr int Swarm = 11;
    // Marks the layer before any object is put on it.
    world().SetSwarmLayer(Swarm);
    EXPECT_TRUE(world().IsSwarmLayer(Swarm));
    EXPECT_FALSE(world().IsSwarmLayer(0));
    const SwarmShape shapes[] = {SwarmShape::Box, SwarmShape::Sphere, SwarmShape::Capsule};
    const Vec3 turns[] = {{0.f, 0.f, 0.f}, {20.f, 35.f, 0.f}, {0.f, 45.f, 70.f}, {45.f, 45.f, 0.f}, {60.f, 10.f, 45.f}};
    int checked = 0, touching = 0, borderline = 0;
    for (SwarmShape a : shapes) {
        for (SwarmShape b : shapes) {
            // 75 cases run three times through the 25 pairings of turns: k % 5 picks the first
            // turn and (k / 5) % 5 the second, so k = 7 takes turns[2] and turns[1]. The distance
            // grows with k, so each pairing is tried near, further out and far.
            for (int k = 0; k < 75; ++k) {
                const Vec3 turnA = turns[k % 5], turnB = turns[(k / 5) % 5];
                // Offsets on a loose spiral round the first shape, from well inside to well apart.
                const float angle = 2.39996f * static_cast<float>(k);
                // Grows from 0.25 to 2.1 over the cases.
                const float reach = 0.25f + 0.025f * static_cast<float>(k);
                const Vec3 offset(reach * std::cos(angle), 0.4f * std::sin(1.7f * angle), reach * std::sin(angle));
                // Indexed by mode: 0 leaves both colliders in Bullet, 1 puts the first on the
                // swarm layer, 2 puts both there. Mode 0 is the answer that the others must match.
                bool entered[3] = {};
                bool nearTouching = false;
                for (int mode = 0; mode < 3; ++mode) {
                    journal.clear();
                    GameObject& first = GameObject::Create("first");
                    first.transform().SetEulerAngles(turnA);
                    first.transform().SetLocalScale({1.f, 1.3f, 1.f});
                    Collider& shapeA = AddShape(first, a);
                    shapeA.isTrigger = true;
                    first.AddComponent<Recorder>(&journal);
                    GameObject& second = GameObject::Create("second");
                    second.transform().SetPosition(offset);
                    second.transform().SetEulerAngles(turnB);
                    Collider& shapeB = AddShape(second, b);
                    shapeB.isTrigger = true;
                    second.AddComponent<Recorder>(&journal);
                    // Asks the same question with a tolerance of 0.05 either way. If the answers
                    // differ, the surfaces lie within 0.05 of touching, just beyond Bullet's
                    // margin of 0.04. The modes differ in layers alone, so the value is the same
                    // in all three.
                    nearTouching = ShapeOverlap::Overlap(PlacedOf(shapeA), PlacedOf(shapeB), 0.05f) !=
                                   ShapeOverlap::Overlap(PlacedOf(shapeA), PlacedOf(shapeB), -0.05f);
                    // The layer is changed after the collider was added, so the world must take
                    // notice and move the collider over.
                    if (mode >= 1) first.SetLayer(Swarm);
                    if (mode == 2) second.SetLayer(Swarm);
                    Step();
                    entered[mode] = Count("first<-second") == 1;
                    EXPECT_EQ(Count("second<-first"), entered[mode] ? 1 : 0) << "both hear of it";
                    GameObject::Destroy(&first);
                    GameObject::Destroy(&second);
                    // Clears both objects out before the next mode puts new ones in the same
                    // place; otherwise old and new would meet and spoil the counts.
                    Step();
                }
                SCOPED_TRACE("shapes " + std::to_string(static_cast<int>(a)) + "/" +
                             std::to_string(static_cast<int>(b)) + ", case " + std::to_string(k));
                if (nearTouching) {
                    ++borderline;
                    // Skips just the comparison between modes. That both sides hear of an entry
                    // was checked above for borderline pairs too.
                    continue;
                }
                EXPECT_EQ(entered[1], entered[0]) << "a swarm collider meeting one in Bullet";
                EXPECT_EQ(entered[2], entered[0]) << "two swarm colliders";
                ++checked;
                touching += entered[0];
            }
        }
    }
    // Guards against a test that passes by comparing nothing: if all pairs touched, or none did,
    // the modes would agree trivially. There are 3 * 3 * 75 = 675 cases, and the borderline limit
    // means that at least 564 of them are compared.
    EXPECT_GT(touching, checked / 5) << "the cases include touches";
    EXPECT_LT(touching, checked * 4 / 5) << "and misses";
    EXPECT_LT(borderline, checked / 5) << "few are too near to tell";
}

// Two cubes turned across each other meet edge to edge: only an axis across both edges tells them apart
// (the pair is turned a further 30 degrees, so that their bounding boxes overlap either way).
TEST_F(Physics, SwarmCubesCrossingEdgeToEdgeMeetOnlyWhenTheEdgesDo) {
    constexpr int Swarm = 11;
    world().SetSwarmLayer(Swarm);
    const Quat turn = Math::Euler(0.f, 30.f, 0.f);
    // Each cube points an edge at the other, and that edge lies half a face diagonal, about 0.707,
    // from its centre. The edges meet at a distance of 1.414, so 1.5 is apart and 1.3 overlaps.
    for (const auto& [x, touches] : {std::pair{1.5f, false}, std::pair{1.3f, true}}) {
        SCOPED_TRACE(std::to_string(x));
        journal.clear();
        BoxCollider& a = Spawn<BoxCollider>(journal, "a", Vec3{0.f}, true, Vec3{1.f});
        a.transform().SetRotation(turn * Math::Euler(0.f, 45.f, 0.f));
        a.gameObject().SetLayer(Swarm);
        // The offset is turned like the cubes, so the whole pair is rotated as one and the
        // distance stays x.
        BoxCollider& b = Spawn<BoxCollider>(journal, "b", turn * Vec3{x, 0.f, 0.f}, true, Vec3{1.f});
        b.transform().SetRotation(turn * Math::Euler(0.f, 0.f, 45.f));
        Step();
        EXPECT_EQ(Count("a<-b"), touches ? 1 : 0);
        GameObject::Destroy(&a.gameObject());
        GameObject::Destroy(&b.gameObject());
        Step();
    }
}

// A swarm collider is reported like any other: once per entry, to both objects, against solid colliders
// too; it leaves when switched off and comes back as a new entry; ignored layers never meet; and a
// collider with a Rigidbody on a swarm layer stays a body of the simulation.
TEST_F(Physics, SwarmCollidersEnterOnceLeaveWhenSwitchedOffAndKeepTheLayerRules) {
    constexpr int Swarm = 11, Quiet = 12;
    world().SetSwarmLayer(Swarm);
    world().IgnoreLayerCollision(Swarm, Quiet);
    BoxCollider& wall = Spawn<BoxCollider>(journal, "wall", Vec3{0.f}, false, Vec3{1.f, 2.f, 6.f});
    // Starts clear of the wall, which spans x from -0.5 to 0.5. With a radius of 0.5 the ghost
    // overlaps it while its centre is between -1 and 1.
    SphereCollider& ghost = Spawn<SphereCollider>(journal, "ghost", Vec3{-3.f, 0.f, 0.f}, true, 0.5f);
    ghost.gameObject().SetLayer(Swarm);
    BoxCollider& hush = Spawn<BoxCollider>(journal, "hush", Vec3{4.f, 0.f, 0.f}, true, Vec3{1.f});
    hush.gameObject().SetLayer(Quiet);
    const std::size_t before = world().colliderCount();
    // 60 steps of 0.12 carry the ghost 7.2 units, from -3 to 4.2: through the wall, with about 16
    // steps of overlap that must count once, and into the hush box (3.5 to 4.5), whose layer it
    // ignores.
    for (int i = 0; i < 60; ++i) {
        ghost.transform().Translate({0.12f, 0.f, 0.f});
        Step();
    }
    EXPECT_EQ(world().colliderCount(), before);
    EXPECT_EQ(Count("ghost<-wall"), 1);
    EXPECT_EQ(Count("wall<-ghost"), 1);
    EXPECT_EQ(Count("ghost<-hush") + Count("hush<-ghost"), 0) << "layers that ignore each other";

    // Back inside the wall, which reaches from -3 to 3 in z. The ghost had left it on the far
    // side, so this is the second entry.
    ghost.transform().SetPosition({0.f, 0.f, 1.f});
    Step();
    EXPECT_EQ(Count("ghost<-wall"), 2) << "a new entry";
    ghost.SetEnabled(false);
    Step();
    ghost.SetEnabled(true);
    Step();
    EXPECT_EQ(Count("ghost<-wall"), 3) << "back in, a new entry";

    GameObject& crate = GameObject::Create("crate");
    crate.SetLayer(Swarm);
    crate.transform().SetPosition({0.f, 5.f, 0.f});
    crate.AddComponent<BoxCollider>(Vec3{0.5f}).isTrigger = true;
    // Added after the collider, which is already on the swarm layer without a body: from here on
    // the crate must be simulated, or it would stay at y = 5.
    crate.AddComponent<Rigidbody>();
    Spawn<BoxCollider>(journal, "floor", Vec3{0.f, -10.f, 0.f}, false, Vec3{20.f, 1.f, 20.f});
    // Half a second of free fall is about 1.2 units, from 5 to roughly 3.8. The floor lies far
    // below and plays no part yet.
    StepSeconds(0.5);
    EXPECT_LT(crate.transform().position().y, 4.f) << "a body with a Rigidbody still falls";
    (void)wall;
}

}  // namespace
