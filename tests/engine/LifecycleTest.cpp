/*
 * Steps the engine frame by frame and compares a journal of callback names with the order a frame
 * must keep. Probes, small behaviours and stage hooks all append to the fixture's one journal, so
 * entries from different sources stand in the order they ran. Tests often step once and clear the
 * journal to leave out the entries of waking and starting. Destroyed objects remain until the
 * frame ends, so their handles are checked after a Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::Probe;

namespace {

class Lifecycle : public testsupport::EngineTest {};

/// Makes a new object with a probe during its own first Update.
class Spawner : public Behaviour {
public:
    explicit Spawner(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void Update() override {
        // Update comes round every frame, but a second child would add its own entries to the
        // journal the test compares.
        if (spawned_) return;
        spawned_ = true;
        journal_->push_back("spawn");
        // The probe's Awake and OnEnable run inside AddComponent, so their entries directly follow
        // "spawn". Its Start and first Update wait for the next frame.
        GameObject::Create("child").AddComponent<Probe>(journal_, "late");
    }

private:
    std::vector<std::string>* journal_;
    bool spawned_ = false;
};

/// Notes its per-frame callbacks. Its first LateUpdate asks for a routine step and a delayed call on the
/// next frame; its second destroys its object, so one steady frame shows every part of the frame order.
class FramePartsProbe : public Behaviour {
public:
    explicit FramePartsProbe(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void Start() override { journal_->push_back("Start"); }
    void Update() override { journal_->push_back("Update"); }
    void LateUpdate() override {
        journal_->push_back("LateUpdate");
        // The count is raised before the test: the first call sees 1 and goes on to queue the
        // routine and the delayed call, the second sees 2 and destroys the object. The return
        // keeps the second frame from queueing another pair.
        if (++lateUpdates_ == 2) {
            GameObject::Destroy(&gameObject());
            return;
        }
        StartRoutine(NoteNextFrame());
        // Captures the journal pointer by value instead of this, so the callback does not reach
        // into the probe when it runs.
        Tween::Delay(0.f, [journal = journal_] { journal->push_back("tween"); });
    }
    void OnDestroy() override { journal_->push_back("destroy"); }

private:
    Routine NoteNextFrame() {
        // The body after this point runs in the following frame and reads journal_ through the
        // probe, which must therefore still exist. It does, because the object is destroyed only
        // at the end of that frame.
        co_await NextFrame();
        journal_->push_back("routine");
    }
    std::vector<std::string>* journal_;
    int lateUpdates_ = 0;
};

TEST_F(Lifecycle, StagesRunInTheDocumentedPlacesOfTheFrame) {
    // Hooked last stage first, so only the frame order can put them in order.
    const std::pair<Engine::Stage, const char*> stages[] = {
        {Engine::Stage::Render, "Render"},         {Engine::Stage::Audio, "Audio"},
        {Engine::Stage::Animation, "Animation"},   {Engine::Stage::Physics, "Physics"},
        {Engine::Stage::Navigation, "Navigation"}, {Engine::Stage::UiEvents, "UiEvents"},
    };
    // Each hook copies the pointer to its label. The labels are string literals, so the pointer
    // stays valid whatever happens to the array.
    for (const auto& [stage, name] : stages)
        engine->AddStageHook(stage, [this, name = name] { journal.push_back(name); });
    GameObject::Create("probe").AddComponent<FramePartsProbe>(&journal);

    Step();
    // Start comes ahead of every hooked stage. No routine or tween entry appears, because this
    // frame's LateUpdate has only just asked for them.
    EXPECT_EQ(journal, (std::vector<std::string>{"Start", "UiEvents", "Navigation", "Physics", "Update", "LateUpdate",
                                                 "Animation", "Audio", "Render"}));
    journal.clear();
    Step();
    // The routine resumes after Update, the delayed call follows, and LateUpdate comes after both.
    // "destroy" stands behind Render although Destroy was called in LateUpdate, since removal
    // waits for the end of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"UiEvents", "Navigation", "Physics", "Update", "routine", "tween",
                                                 "LateUpdate", "Animation", "Audio", "Render", "destroy"}));
}

TEST_F(Lifecycle, HooksOfOneStageRunInTheOrderTheyWereAdded) {
    for (const char* name : {"first", "second", "third"})
        engine->AddStageHook(Engine::Stage::Physics, [this, name] { journal.push_back(name); });
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(Lifecycle, AHookAddedWhileAStageRunsJoinsTheRightFrameAndLeavesTheRunningHookIntact) {
    int lateHookRuns = 0;
    bool added = false;
    // Enough hooks to make the stage's list grow several times under the running hook, whose captured
    // label is read afterwards.
    engine->AddStageHook(Engine::Stage::Physics, [this, &lateHookRuns, &added, label = std::string("physics")] {
        // Without this flag the second frame would hook Render again, and the final journal would
        // end in two "render" entries.
        if (!added) {
            added = true;
            for (int i = 0; i < 200; ++i)
                engine->AddStageHook(Engine::Stage::Physics, [&lateHookRuns] { ++lateHookRuns; });
            engine->AddStageHook(Engine::Stage::Render, [this] { journal.push_back("render"); });
        }
        journal.push_back(label);
    });
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "render"})) << "a later stage's new hook runs this frame";
    EXPECT_EQ(lateHookRuns, 0) << "the running stage's new hooks wait for the next frame";
    Step();
    EXPECT_EQ(lateHookRuns, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "render", "physics", "render"}));
}

TEST_F(Lifecycle, AwakeAndEnableAtOnceThenStartBeforeTheFirstUpdate) {
    GameObject::Create("a").AddComponent<Probe>(&journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, ObjectMadeMidFrameStartsBeforeItsFirstUpdateOnTheNextFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>(&journal);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn", "late.Awake", "late.OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(Lifecycle, UpdatesRunInCreationOrder) {
    for (const char* n : {"x", "y", "z"}) GameObject::Create(n).AddComponent<Probe>(&journal, n);
    // This frame also brings Start entries, and the probes woke before it, so it is run and then
    // cleared to leave updates alone.
    Step();
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Update", "y.Update", "z.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child");
    // The order of these steps matters: the parent is already inactive and the child hangs under
    // it before the probe is added. On an active object AddComponent would call Awake at once.
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>(&journal, "c");
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c.OnDisable");
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoUpdate) {
    auto& probe = GameObject::Create("a").AddComponent<Probe>(&journal, "a");
    Step();
    probe.SetEnabled(false);
    EXPECT_EQ(journal.back(), "a.OnDisable");
    Step(3);
    // The one update comes from the first Step; the three frames after disabling add none.
    EXPECT_EQ(probe.updates, 1);
}

TEST_F(Lifecycle, DestroyedObjectIsGoneAtTheEndOfTheFrameAndEveryHandleReadsNone) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    Probe& probe = child.AddComponent<Probe>(&journal, "c");
    // Only the parent is destroyed directly. The handles to the child, its probe and its transform
    // show that everything below goes with it.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(probe);
    Ref<Transform> transformRef(child.transform());

    GameObject::Destroy(&parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    Step();
    EXPECT_EQ(parentRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(probeRef, nullptr);
    EXPECT_EQ(transformRef, nullptr);
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Probe>(), nullptr);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject& object = GameObject::Create("a");
    Probe& probe = object.AddComponent<Probe>(&journal, "a");
    Ref<GameObject> objectRef(object);
    GameObject::Destroy(&probe);
    Step();
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(objectRef->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(Lifecycle, HandleToADestroyedObjectStaysNoneWhenItsSlotIsReused) {
    Ref<GameObject> old(GameObject::Create("old"));
    GameObject::Destroy(old.Get());
    Step();
    // Made just after the old object is gone, so it can take over the freed slot. A handle that
    // remembered only the slot would now find this object, and old would wrongly equal fresh.
    Ref<GameObject> fresh(GameObject::Create("fresh"));
    EXPECT_EQ(old, nullptr);
    EXPECT_NE(old, fresh);
    EXPECT_EQ(fresh->name(), "fresh");
}

TEST_F(Lifecycle, PauseFocusAndQuitReachActiveBehaviours) {
    struct Listener : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& listener = GameObject::Create("l").AddComponent<Listener>();
    // No Step stands between these calls and the check, so each notice must reach the listener
    // during the call itself, and the entries follow the order of the calls.
    Application::Pause(true);
    Application::Pause(false);
    Application::Focus(false);
    engine->Quit();
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
    EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
