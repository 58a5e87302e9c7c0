/*
 * Checks how scenes are registered, loaded, unloaded and searched by reading back what the engine
 * did. Builders and probes append lines to one shared journal, and a test either compares the
 * whole list, which pins the order of events, or counts a single entry. Additive loads and unloads
 * are requested by a call and finished by later frames, so the number of Step calls between a
 * request and a check is part of what is tested. A test starts with one scene already loaded,
 * which is why a first additive load brings the count to 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::Probe;

namespace {

class Scenes : public testsupport::EngineTest {
protected:
    /// Registers a scene whose builder makes one root object per name, each with a probe of that name.
    void RegisterSceneOf(const std::string& sceneName, std::vector<std::string> objectNames) {
        // The names are captured by value because the builder runs in a later frame, when the
        // arguments of this call are gone. The ".built" line is pushed after the last object is
        // made, so an Awake entry in front of it would mean that an object woke too early.
        SceneLoader::Register(sceneName, [this, sceneName, objectNames](Scene&) {
            for (const std::string& n : objectNames) GameObject::Create(n).AddComponent<Probe>(&journal, n);
            journal.push_back(sceneName + ".built");
        });
    }

    /// Loads a registered scene additively and runs the frame that builds it.
    Scene& LoadNow(const std::string& sceneName) {
        // Taken before the request, so the check below holds however many scenes a test has
        // loaded: with 2 in the list it expects 3.
        int before = SceneLoader::sceneCount();
        AsyncOperation op = SceneLoader::LoadAdditiveAsync(sceneName);
        Step();
        EXPECT_TRUE(op.isDone());
        EXPECT_EQ(SceneLoader::sceneCount(), before + 1);
        // A new scene is expected at the end of the list. Taking the last index also works when a
        // scene of the same name is already loaded, where a lookup by name could not tell the two
        // apart.
        return SceneLoader::GetSceneAt(SceneLoader::sceneCount() - 1);
    }

    // Keeps the order of the scene's root list, so comparing the result checks the order of the
    // roots as well as which ones are there.
    static std::vector<std::string> RootNames(const Scene& scene) {
        std::vector<std::string> names;
        for (GameObject* root : scene.GetRootGameObjects()) names.push_back(root->name());
        return names;
    }

    // Matches whole entries, name and event together. The cast keeps comparisons with plain int
    // literals free of signed and unsigned mixing.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

/// A component that FindFirstObjectOfType can look for, with a label to tell instances apart.
class Beacon : public Behaviour {
public:
    explicit Beacon(std::string label) : label(std::move(label)) {}
    std::string label;
};

/// Asks for a scene load from its first Update, so the request is made in the middle of a frame.
class LoadRequester : public Behaviour {
public:
    // The journal is not owned and must outlive the component; the tests pass the one in their
    // fixture.
    LoadRequester(std::vector<std::string>* journal, std::string sceneName)
        : journal_(journal), sceneName_(std::move(sceneName)) {}
    // Holds no request until the first Update. LateUpdate reads it only once justAsked_ is set,
    // which happens after the assignment.
    AsyncOperation operation;

protected:
    // asked_ stays true for good and limits the component to one request. justAsked_ is true only
    // from here until the LateUpdate of the same frame.
    void Update() override {
        if (asked_) return;
        asked_ = true;
        operation = SceneLoader::LoadAdditiveAsync(sceneName_);
        journal_->push_back("requested");
        justAsked_ = true;
    }
    // Looks at the request once more within the frame that made it, then stays silent, so the
    // journal of the next frame holds only what the loaded scene writes.
    void LateUpdate() override {
        if (!justAsked_) return;
        justAsked_ = false;
        journal_->push_back(operation.isDone() ? "done in the same frame" : "still loading");
    }

private:
    std::vector<std::string>* journal_;
    std::string sceneName_;
    bool asked_ = false;
    bool justAsked_ = false;
};

TEST_F(Scenes, AdditiveLoadBuildsOnTheNextFrameAndRaisesTheLoadedEventOnce) {
    RegisterSceneOf("Level", {"hero"});
    std::vector<std::string> loaded;
    SceneLoader::AddLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
    int completions = 0;

    AsyncOperation op = SceneLoader::LoadAdditiveAsync("Level");
    op.OnCompleted([&] { ++completions; });
    EXPECT_FALSE(op.isDone()) << "a load never completes inside the call";
    EXPECT_TRUE(journal.empty()) << "the builder must not run inside the call";
    // The scene cannot be found by name while its load is still waiting, so a null result here
    // does not mean that the request has failed.
    EXPECT_EQ(SceneLoader::GetSceneByName("Level"), nullptr);

    Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
    ASSERT_NE(SceneLoader::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(RootNames(*SceneLoader::GetSceneByName("Level")), (std::vector<std::string>{"hero"}));
    EXPECT_EQ(SceneLoader::sceneCount(), 2) << "added on top of the scene that was already loaded";

    // Three more frames give a repeated event, completion or build the chance to show up; all the
    // counts must stay at 1.
    Step(3);
    EXPECT_EQ(loaded.size(), 1u) << "the loaded event is raised once per load";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Count("Level.built"), 1);
}

// The request is made during Update of the first frame, too late for that frame to build the
// scene. In the second frame the load comes before the updates, so the new hero goes through
// Awake, OnEnable, Start and its first Update within that single frame.
TEST_F(Scenes, LoadRequestedDuringAFrameCompletesOnTheFollowingFrame) {
    RegisterSceneOf("Level", {"hero"});
    GameObject::Create("requester").AddComponent<LoadRequester>(&journal, "Level");
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"requested", "still loading"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"requested", "still loading", "Level.built", "hero.Awake",
                                                 "hero.OnEnable", "hero.Start", "hero.Update"}));
}

TEST_F(Scenes, ObjectsOfASceneWakeOnlyAfterItsBuilderHasReturned) {
    SceneLoader::Register("Level", [this](Scene&) {
        GameObject& parent = GameObject::Create("parent");
        parent.AddComponent<Probe>(&journal, "parent");
        // The child is created as a root of its own and gets its probe before it has a parent. It
        // has to stay asleep through that stage too, not just once it hangs under the sleeping
        // parent.
        GameObject& child = GameObject::Create("child");
        child.AddComponent<Probe>(&journal, "child");
        child.transform().SetParent(&parent.transform());
        EXPECT_FALSE(parent.activeInHierarchy()) << "nothing in a scene is awake while it is being built";
        EXPECT_FALSE(child.activeInHierarchy());
        journal.push_back("builder done");
    });
    SceneLoader::AddLoadedListener([this](Scene&) { journal.push_back("loaded"); });
    SceneLoader::LoadAdditiveAsync("Level");
    Step();
    // Waking goes parent first, and each object gets OnEnable right after its own Awake. The
    // loaded event comes next, before any Start, so a listener finds the objects awake but not yet
    // started. Start and Update then each run as a pass over both objects.
    EXPECT_EQ(journal, (std::vector<std::string>{"builder done", "parent.Awake", "parent.OnEnable", "child.Awake",
                                                 "child.OnEnable", "loaded", "parent.Start", "child.Start",
                                                 "parent.Update", "child.Update"}));
}

TEST_F(Scenes, UnknownSceneEndsTheRequestWithOneErrorLine) {
    int loaded = 0;
    SceneLoader::AddLoadedListener([&](Scene&) { ++loaded; });
    // An unknown name is not refused inside the call. The request is accepted like any other and
    // ends as failed on the next frame, so a caller must look at failed() as well as isDone().
    AsyncOperation op = SceneLoader::LoadAdditiveAsync("Nowhere");
    EXPECT_FALSE(op.isDone());
    Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    // The first count goes by level and the second by the scene's name, so the log must hold one
    // error and one line that names the scene.
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_EQ(log.Count("Nowhere"), 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(SceneLoader::sceneCount(), 1);
    Step(2);
    EXPECT_EQ(log.Count(Log::Level::Error), 1) << "the failed request is over, not retried";
}

TEST_F(Scenes, RemovedLoadedListenerHearsNothing) {
    RegisterSceneOf("Level", {});
    int heard = 0;
    int id = SceneLoader::AddLoadedListener([&](Scene&) { ++heard; });
    LoadNow("Level");
    // The id handed out on registration is what identifies the listener. The first load has raised
    // the counter to 1, and the second load of the same scene must leave it there.
    SceneLoader::RemoveLoadedListener(id);
    LoadNow("Level");
    EXPECT_EQ(heard, 1);
}

TEST_F(Scenes, UnloadDestroysWhatIsStillInTheSceneButNotWhatWasKeptAcrossLoads) {
    RegisterSceneOf("Level", {"enemy", "keeper"});
    Scene& level = LoadNow("Level");
    // Roots are listed in the order the builder made them, so index 0 is the enemy and index 1 the
    // keeper.
    GameObject& keeper = *level.GetRootGameObjects().at(1);
    // A Ref compares equal to null once its object is destroyed, so it can still be asked after
    // the Step below, where a plain pointer would dangle. Both are taken now, while the enemy
    // exists and the keeper is still in this list.
    Ref<GameObject> keeperRef(keeper), enemyRef(level.GetRootGameObjects().at(0));
    SceneLoader::DontDestroyOnLoad(keeper);
    EXPECT_EQ(&keeper.scene(), &SceneLoader::dontDestroyOnLoadScene());
    EXPECT_EQ(level.rootCount(), 1);
    // Drops what the loading frame wrote. Without this the keeper.Update count at the end would be
    // 3 instead of 2.
    journal.clear();

    AsyncOperation op = SceneLoader::UnloadAsync(level);
    EXPECT_FALSE(op.isDone());
    // The scene object can still be read here because no frame has run since the request. After
    // the Step the test no longer touches this reference.
    EXPECT_FALSE(level.isLoaded());
    EXPECT_EQ(SceneLoader::GetSceneByName("Level"), nullptr) << "the scene leaves the list at once";
    EXPECT_TRUE(enemyRef) << "its objects go at the end of the frame";

    Step();
    EXPECT_EQ(enemyRef, nullptr);
    EXPECT_EQ(Count("enemy.OnDestroy"), 1);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(Count("keeper.OnDestroy"), 0);
    // The objects are gone after the first frame, while the request itself is checked after a
    // second one. The same two frames give the keeper its two updates.
    Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(Count("keeper.Update"), 2) << "the kept object goes on running";
}

/// Starts unloading a scene from its first Update and notes, on each later Update, whether that is done.
class Unloader : public Behaviour {
public:
    Unloader(std::vector<std::string>* journal, Scene* scene) : journal_(journal), scene_(scene) {}

protected:
    void Update() override {
        // The pointer doubles as the flag for a request still to be made. Clearing it keeps the
        // unload to one request and makes sure the scene is not used again once it is on its way
        // out.
        if (scene_) {
            operation_ = SceneLoader::UnloadAsync(*scene_);
            scene_ = nullptr;
            journal_->push_back("unload requested");
            return;
        }
        // Adds one line on each later Update, so a request that took an extra frame would show up
        // as "unload pending".
        journal_->push_back(operation_.isDone() ? "unload done" : "unload pending");
    }

private:
    std::vector<std::string>* journal_;
    Scene* scene_;
    AsyncOperation operation_;
};

TEST_F(Scenes, UnloadStartedDuringAFrameDestroysAtItsEndAndIsDoneOnTheNextFrame) {
    RegisterSceneOf("Level", {"enemy"});
    Scene& level = LoadNow("Level");
    journal.clear();
    GameObject::Create("unloader").AddComponent<Unloader>(&journal, &level);
    Step(2);
    // In the first frame the enemy, which is older, updates before the unload is requested and is
    // disabled and destroyed when that frame ends. In the second frame only the unloader is left,
    // and it already sees the request as done.
    EXPECT_EQ(journal, (std::vector<std::string>{"enemy.Update", "unload requested", "enemy.OnDisable",
                                                 "enemy.OnDestroy", "unload done"}));
}

TEST_F(Scenes, UnloadingTheSameSceneTwiceFailsTheSecondRequest) {
    RegisterSceneOf("Level", {"enemy"});
    Scene& level = LoadNow("Level");
    AsyncOperation first = SceneLoader::UnloadAsync(level);
    // No frame has run yet, so the scene object still exists for this second call. Unlike a load
    // of an unknown scene, this request ends as failed inside the call, and the first one goes on
    // undisturbed.
    AsyncOperation second = SceneLoader::UnloadAsync(level);
    EXPECT_TRUE(second.isDone());
    EXPECT_TRUE(second.failed());
    Step(2);
    EXPECT_TRUE(first.isDone());
    EXPECT_FALSE(first.failed());
    EXPECT_EQ(Count("enemy.OnDestroy"), 1);
}

TEST_F(Scenes, ObjectKeptAcrossLoadsByABuilderWakesWhenTheSceneIsWhole) {
    SceneLoader::Register("Boot", [this](Scene&) {
        GameObject& services = GameObject::Create("services");
        services.AddComponent<Probe>(&journal, "services");
        // The object leaves the scene under construction while it is still asleep. Moving it to
        // the other scene must not wake it ahead of the rest.
        SceneLoader::DontDestroyOnLoad(services);
        EXPECT_FALSE(services.activeInHierarchy()) << "it must not wake before the scene is whole";
        GameObject::Create("splash").AddComponent<Probe>(&journal, "splash");
        journal.push_back("builder done");
    });
    Scene& boot = LoadNow("Boot");
    ASSERT_EQ(SceneLoader::dontDestroyOnLoadScene().rootCount(), 1);
    GameObject& services = *SceneLoader::dontDestroyOnLoadScene().GetRootGameObjects().front();
    EXPECT_TRUE(services.activeInHierarchy());
    // Stops the test before front() is called on an empty journal.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal.front(), "builder done");
    EXPECT_EQ(Count("services.Awake"), 1);
    EXPECT_EQ(Count("services.Start"), 1);

    SceneLoader::UnloadAsync(boot);
    Step(2);
    EXPECT_EQ(Count("splash.OnDestroy"), 1);
    EXPECT_EQ(Count("services.OnDestroy"), 0);
    // One update in the frame that built the scene plus two from Step(2) make 3, so unloading the
    // scene it was created in did not cost the object a frame.
    EXPECT_EQ(Count("services.Update"), 3);
}

TEST_F(Scenes, KeepingAChildAcrossLoadsMovesItsWholeTree) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&root.transform());
    // Called on the child, not on the root. The move takes the topmost object and everything below
    // it, so the parent link survives and the active scene is left with no roots.
    SceneLoader::DontDestroyOnLoad(child);
    EXPECT_EQ(&root.scene(), &SceneLoader::dontDestroyOnLoadScene());
    EXPECT_EQ(&child.scene(), &SceneLoader::dontDestroyOnLoadScene());
    EXPECT_EQ(&child.transform().parent()->gameObject(), &root);
    EXPECT_EQ(SceneLoader::activeScene().rootCount(), 0);
}

TEST_F(Scenes, ReparentingUnderAnObjectOfAnotherSceneMovesTheChildIntoThatScene) {
    RegisterSceneOf("Level", {"anchor"});
    Scene& level = LoadNow("Level");
    // An additive load leaves the active scene as it was, so this is the starting scene and new
    // objects below go there. The check that follows makes sure there really are two scenes to
    // move between.
    Scene& home = SceneLoader::activeScene();
    ASSERT_NE(&home, &level);

    GameObject& wanderer = GameObject::Create("wanderer");
    wanderer.AddComponent<Probe>(&journal, "wanderer");
    GameObject& pocket = GameObject::Create("pocket");
    pocket.transform().SetParent(&wanderer.transform());
    GameObject::Create("stayer").AddComponent<Probe>(&journal, "stayer");
    EXPECT_EQ(&wanderer.scene(), &home);

    GameObject& anchor = *level.GetRootGameObjects().front();
    wanderer.transform().SetParent(&anchor.transform());
    EXPECT_EQ(&wanderer.scene(), &level);
    EXPECT_EQ(&pocket.scene(), &level) << "the whole subtree moves";
    // The wanderer has stopped being a root of its old scene, and the pocket was no root even
    // before the move, so one name is left.
    EXPECT_EQ(RootNames(home), (std::vector<std::string>{"stayer"}));

    // Back to a root: it stays in the scene it has moved to.
    wanderer.transform().SetParent(nullptr);
    EXPECT_EQ(&wanderer.scene(), &level);
    // An object that becomes a root again is listed after the roots already there.
    EXPECT_EQ(RootNames(level), (std::vector<std::string>{"anchor", "wanderer"}));

    SceneLoader::UnloadAsync(level);
    Step();
    EXPECT_EQ(Count("wanderer.OnDestroy"), 1) << "it dies with the scene it moved into";
    EXPECT_EQ(Count("stayer.OnDestroy"), 0);
}

TEST_F(Scenes, RootsFilledIntoAListReplaceWhatItHeldAndFollowTheScene) {
    RegisterSceneOf("Level", {"a", "b", "c"});
    Scene& level = LoadNow("Level");
    std::vector<GameObject*> roots(5, nullptr);  // left over from an earlier, larger scene
    // Five old entries and three roots must give three entries: appending would give 8, and
    // overwriting in place would leave two nulls at the end.
    level.GetRootGameObjects(roots);
    EXPECT_EQ(roots, level.GetRootGameObjects());
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "a");
    // Destroy takes effect at the end of the frame, hence the Step before the next fill. The list
    // does not follow the scene by itself; after refilling, index 1 has gone from "b" to "c".
    GameObject::Destroy(roots[1]);
    Step();
    level.GetRootGameObjects(roots);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->name(), "c");
}

TEST_F(Scenes, FindFirstObjectOfTypeSkipsInactiveAndDestroyedObjectsAndSearchesEveryScene) {
    SceneLoader::Register("Level", [](Scene&) { GameObject::Create("level beacon").AddComponent<Beacon>("level"); });
    GameObject& asleep = GameObject::Create("asleep");
    asleep.AddComponent<Beacon>("inactive");
    asleep.SetActive(false);
    GameObject& hidden = GameObject::Create("hidden parent");
    hidden.SetActive(false);
    GameObject& under = GameObject::Create("under");
    // This object's own switch stays on; only its parent is off. A search that looked at the
    // object's own flag alone would find it.
    under.AddComponent<Beacon>("under an inactive parent");
    under.transform().SetParent(&hidden.transform());
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>(), nullptr);

    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Beacon>("kept");
    SceneLoader::DontDestroyOnLoad(kept);
    ASSERT_NE(SceneLoader::FindFirstObjectOfType<Beacon>(), nullptr);
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>()->label, "kept") << "the keep-across-loads scene counts";

    Scene& level = LoadNow("Level");
    ASSERT_NE(SceneLoader::FindFirstObjectOfType<Beacon>(), nullptr);
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>()->label, "level") << "loaded scenes come first";

    // No Step follows, so the object still exists and is only marked. The search has to pass over
    // it and fall back to the kept one.
    GameObject::Destroy(level.GetRootGameObjects().front());
    ASSERT_NE(SceneLoader::FindFirstObjectOfType<Beacon>(), nullptr);
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>()->label, "kept")
        << "an object marked for destruction is not found, even before the end of the frame";

    GameObject& dying = GameObject::Create("dying parent");
    GameObject& dyingChild = GameObject::Create("dying child");
    dyingChild.AddComponent<Beacon>("child of a destroyed object");
    dyingChild.transform().SetParent(&dying.transform());
    // Only the parent is marked here. The child with the beacon must be passed over because of
    // what is above it.
    GameObject::Destroy(&dying);
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>()->label, "kept");

    // This object belongs to the starting scene, which is searched before the keep-across-loads
    // scene, so it now wins over "kept". The Step then really removes the marked objects, and the
    // answer must not change.
    asleep.SetActive(true);
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>()->label, "inactive");
    Step();
    EXPECT_EQ(SceneLoader::FindFirstObjectOfType<Beacon>()->label, "inactive");
}

TEST_F(Scenes, LoadingTheSameSceneTwiceGivesTwoIndependentCopies) {
    RegisterSceneOf("Room", {"lamp"});
    AsyncOperation a = SceneLoader::LoadAdditiveAsync("Room");
    AsyncOperation b = SceneLoader::LoadAdditiveAsync("Room");
    Step();
    ASSERT_TRUE(a.isDone() && b.isDone());
    // The starting scene plus two copies. They share a name, so the handle and the root objects
    // are what tell them apart.
    ASSERT_EQ(SceneLoader::sceneCount(), 3);
    Scene& first = SceneLoader::GetSceneAt(1);
    Scene& second = SceneLoader::GetSceneAt(2);
    EXPECT_EQ(first.name(), "Room");
    EXPECT_EQ(second.name(), "Room");
    EXPECT_NE(first.handle(), second.handle());
    ASSERT_EQ(first.rootCount(), 1);
    ASSERT_EQ(second.rootCount(), 1);
    EXPECT_NE(first.GetRootGameObjects().front(), second.GetRootGameObjects().front());
    Ref<GameObject> secondLamp(second.GetRootGameObjects().front());

    SceneLoader::UnloadAsync(first);
    Step(2);
    EXPECT_EQ(Count("lamp.OnDestroy"), 1);
    EXPECT_TRUE(secondLamp);
    EXPECT_EQ(SceneLoader::sceneCount(), 2);
    // Removing the first copy closes the gap, so the second moves from index 2 to index 1. Its
    // address stays the same, so a reference to a scene survives changes to the list around it.
    EXPECT_EQ(&SceneLoader::GetSceneAt(1), &second);
}

TEST_F(Scenes, LoadSingleReplacesEveryLoadedSceneAndBecomesTheActiveScene) {
    RegisterSceneOf("Level", {"enemy"});
    RegisterSceneOf("Menu", {"button"});
    GameObject& music = GameObject::Create("music");
    music.AddComponent<Probe>(&journal, "music");
    SceneLoader::DontDestroyOnLoad(music);
    // Together with the music and the enemy this puts one object in each kind of place: the
    // keep-across-loads scene, the starting scene and an additively loaded one. Only the first
    // kind may survive LoadSingle.
    GameObject::Create("loose").AddComponent<Probe>(&journal, "loose");
    LoadNow("Level");

    Scene* menu = SceneLoader::LoadSingle("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Count("Menu.built"), 1) << "LoadSingle builds at once";
    ASSERT_EQ(SceneLoader::sceneCount(), 1) << "every other scene is gone from the list";
    EXPECT_EQ(&SceneLoader::GetSceneAt(0), menu);
    EXPECT_EQ(&SceneLoader::activeScene(), menu);
    EXPECT_EQ(&GameObject::Create("new").scene(), menu) << "new objects go to the active scene";

    // The replaced scenes have left the list already, but their objects get OnDestroy at the end
    // of a frame, so one has to run before counting.
    Step();
    EXPECT_EQ(Count("enemy.OnDestroy"), 1);
    EXPECT_EQ(Count("loose.OnDestroy"), 1);
    EXPECT_EQ(Count("music.OnDestroy"), 0);
    EXPECT_EQ(Count("button.OnDestroy"), 0);

    // An unknown name is reported by the return value at once, with no frame in between.
    EXPECT_EQ(SceneLoader::LoadSingle("Nowhere"), nullptr);
    EXPECT_EQ(log.Count("Nowhere"), 1);
    EXPECT_EQ(&SceneLoader::activeScene(), menu) << "a failed LoadSingle changes nothing";
}

TEST_F(Scenes, NewObjectsGoToTheActiveSceneAndUnloadingItPicksAnother) {
    RegisterSceneOf("Level", {});
    Scene& level = LoadNow("Level");
    Scene& home = SceneLoader::GetSceneAt(0);
    EXPECT_EQ(&GameObject::Create("a").scene(), &home);
    SceneLoader::SetActiveScene(level);
    EXPECT_EQ(&GameObject::Create("b").scene(), &level);
    // The scene being unloaded is the active one, so the role has to pass to the other scene
    // within the call.
    SceneLoader::UnloadAsync(level);
    EXPECT_EQ(&SceneLoader::activeScene(), &home);
    // This unloads the last scene in the list, yet the list still holds one scene afterwards, and
    // that scene takes new objects.
    SceneLoader::UnloadAsync(home);
    ASSERT_EQ(SceneLoader::sceneCount(), 1) << "there is always a scene for new objects";
    EXPECT_EQ(&GameObject::Create("c").scene(), &SceneLoader::activeScene());
    // Carries both unloads through to the end while the newly made object is alive.
    Step(2);
}

TEST_F(Scenes, EndingTheEngineDestroysEveryObjectOfEveryScene) {
    RegisterSceneOf("Level", {"enemy"});
    LoadNow("Level");
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Probe>(&journal, "kept");
    SceneLoader::DontDestroyOnLoad(kept);
    GameObject::Create("loose").AddComponent<Probe>(&journal, "loose");
    // No Step follows, so the OnDestroy entries have to come from taking the engine down. The
    // journal belongs to the fixture and can still be read afterwards. Keeping an object across
    // loads does not keep it beyond the engine.
    engine.reset();
    EXPECT_EQ(Count("enemy.OnDestroy"), 1);
    EXPECT_EQ(Count("kept.OnDestroy"), 1);
    EXPECT_EQ(Count("loose.OnDestroy"), 1);
}

}  // namespace
