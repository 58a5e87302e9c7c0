/*
 * Pits two singleton bases, Kembra::Singleton and Data::Singleton, against a real engine scene,
 * using small components that count how often their set-up hook ran. The fixture counts root
 * objects by name, so a second object made by mistake shows up even when the returned pointer
 * looks right. The two bases part ways after a destruction: the Kembra one answers null with a
 * warning until the engine is restarted, the Data one makes a new object on the next use. Loads,
 * unloads and destructions are followed by Step() before their effect is checked.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/DataSingleton.h"
#include "app/Singleton.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "tests/support/EngineTest.h"

// Named namespace: the singletons name their objects after the namespace-qualified class name.
namespace SingletonTests {

class Service : public Kembra::Singleton<Service> {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class Store : public Data::Singleton<Store> {
public:
    int setUps = 0;

protected:
    void OnAwake() override { ++setUps; }
};

}  // namespace SingletonTests

using namespace engine;
using SingletonTests::Service;
using SingletonTests::Store;

namespace {

class Singletons : public testsupport::EngineTest {
protected:
    // Counts root objects alone, so a child with the same name is not seen. The scene for kept
    // objects is added by hand because the indexed scenes do not include it: were it listed twice,
    // a single kept object would count as 2.
    static int CountNamed(const std::string& name) {
        std::vector<Scene*> scenes{&SceneLoader::dontDestroyOnLoadScene()};
        for (int i = 0; i < SceneLoader::sceneCount(); ++i) scenes.push_back(&SceneLoader::GetSceneAt(i));
        int count = 0;
        for (Scene* scene : scenes)
            for (GameObject* root : scene->GetRootGameObjects()) count += root->name() == name;
        return count;
    }
    // Counted in the log to learn how many requests were refused. The class name is written with a
    // dot, not with "::".
    static constexpr const char* kShutdownWarning =
        "[Singleton] Instance 'SingletonTests.Service' already destroyed. Returning null.";
};

TEST_F(Singletons, FirstUseCreatesOneObjectKeptAcrossLoads) {
    Service* first = Service::Instance();
    Service* second = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->gameObject().name(), "SingletonTests.Service (Singleton)");
    EXPECT_EQ(&first->gameObject().scene(), &SceneLoader::dontDestroyOnLoadScene());
    EXPECT_EQ(CountNamed("SingletonTests.Service (Singleton)"), 1);
}

TEST_F(Singletons, ComponentPlacedInASceneIsFoundAndKeepsItsName) {
    SceneLoader::Register("Level", [](Scene&) { GameObject::Create("placed").AddComponent<Service>(); });
    SceneLoader::LoadAdditiveAsync("Level");
    // The load is asynchronous, so a frame has to run first. Asked too early, Instance() would
    // have no placed component to find.
    Step();
    Service* found = Service::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "placed");
    EXPECT_EQ(found->gameObject().scene().name(), "Level");
    // Zero shows that the placed component was adopted and no object was created beside it.
    EXPECT_EQ(CountNamed("SingletonTests.Service (Singleton)"), 0);
}

TEST_F(Singletons, DestroyingTheInstanceShutsTheClassDownForTheRun) {
    SceneLoader::Register("Level", [](Scene&) { GameObject::Create("placed").AddComponent<Service>(); });
    SceneLoader::LoadAdditiveAsync("Level");
    Step();
    ASSERT_NE(Service::Instance(), nullptr);
    SceneLoader::UnloadAsync(*SceneLoader::GetSceneByName("Level"));
    // Unloading is asynchronous as well; two frames let the placed object be gone before the class
    // is asked again.
    Step(2);
    EXPECT_EQ(Service::Instance(), nullptr);
    // Asked twice on purpose: each refusal logs its own warning, hence the count of 2 below.
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(log.Count(kShutdownWarning), 2);
    EXPECT_EQ(CountNamed("SingletonTests.Service (Singleton)"), 0);
}

TEST_F(Singletons, APlacedInstanceDestroyedBeforeTheRunFirstAsksShutsTheClassDownToo) {
    // An earlier run asked for the class: what it registered belongs to that run.
    Service::Instance();
    // From here to the unload nobody calls Instance(), so the object dies without the new run ever
    // having handed it out.
    Restart();
    SceneLoader::Register("Level", [](Scene&) { GameObject::Create("placed").AddComponent<Service>(); });
    SceneLoader::LoadAdditiveAsync("Level");
    Step();
    SceneLoader::UnloadAsync(*SceneLoader::GetSceneByName("Level"));
    Step(2);
    EXPECT_EQ(Service::Instance(), nullptr) << "no fresh object in place of the destroyed one";
    EXPECT_EQ(log.Count(kShutdownWarning), 1);
    EXPECT_EQ(CountNamed("SingletonTests.Service (Singleton)"), 0);
}

TEST_F(Singletons, DestroyingAnUnregisteredDuplicateAlsoShutsDown) {
    Service* registered = Service::Instance();
    // This second Service is added by hand while the registered one lives. Destroying it still
    // ends the class, so the shutdown does not depend on which instance went away.
    auto& duplicate = GameObject::Create("second").AddComponent<Service>();
    GameObject::Destroy(&duplicate.gameObject());
    Step();
    EXPECT_NE(registered, nullptr);
    EXPECT_EQ(Service::Instance(), nullptr);
}

/// Asks for the service while the application quits.
class QuitWatcher : public Behaviour {
public:
    // Needed because seen starts as null: without this flag the test would also pass if the quit
    // hook had never run.
    bool asked = false;
    Service* seen = nullptr;

protected:
    void OnApplicationQuit() override {
        asked = true;
        seen = Service::Instance();
    }
};

TEST_F(Singletons, InstanceDuringQuitIsNone) {
    Service::Instance();
    auto& watcher = GameObject::Create("watcher").AddComponent<QuitWatcher>();
    engine->Quit();
    EXPECT_TRUE(watcher.asked);
    EXPECT_EQ(watcher.seen, nullptr);
    EXPECT_EQ(log.Count(kShutdownWarning), 1);
}

TEST_F(Singletons, ANewEngineRunStartsClean) {
    Service::Instance();
    Restart();
    Service* fresh = Service::Instance();
    ASSERT_NE(fresh, nullptr);
    // The counter belongs to the object, so 1 means a new object woken once. Addresses are not
    // compared, since a new object may reuse the old one's memory.
    EXPECT_EQ(fresh->awakes, 1);
}

TEST_F(Singletons, TwoThreadsAskingAtOnceGetOneInstance) {
    // Each thread writes its own slot, so no lock is needed, and the slots are read only after
    // both joins.
    Service* seen[2] = {nullptr, nullptr};
    std::thread a([&] { seen[0] = Service::Instance(); });
    std::thread b([&] { seen[1] = Service::Instance(); });
    a.join();
    b.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(CountNamed("SingletonTests.Service (Singleton)"), 1);
}

TEST_F(Singletons, DataInstanceIsCreatedNamedAfterTheBareClass) {
    // Asked before the first Instance() call, to show that the question itself creates nothing.
    EXPECT_FALSE(Store::HasInstance());
    Store* store = Store::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(Store::HasInstance());
    EXPECT_EQ(store->gameObject().name(), "Store");
    EXPECT_EQ(store->setUps, 1);
    EXPECT_EQ(Store::Instance(), store);
    // Unlike the Kembra base, this one leaves its object outside the scene that survives loads.
    EXPECT_NE(&store->gameObject().scene(), &SceneLoader::dontDestroyOnLoadScene());
}

TEST_F(Singletons, DataDuplicateLosesItsWholeObjectAndTheFirstStaysRegistered) {
    Store* first = Store::Instance();
    GameObject& other = GameObject::Create("other");
    // The plain reference dangles once the object is destroyed; the Ref can still be asked whether
    // its target is gone.
    Ref<GameObject> otherRef = &other;
    auto& duplicate = other.AddComponent<Store>();
    // A duplicate is turned away before OnAwake(), so set-up code does not run twice. It is
    // refused during AddComponent(), but its object goes only with the next frame.
    EXPECT_EQ(duplicate.setUps, 0);
    EXPECT_EQ(log.Count("[SINGLETON] There is more than one instance of class SingletonTests.Store in the scene!"), 1);
    Step();
    EXPECT_TRUE(otherRef.IsNone());
    EXPECT_TRUE(Store::HasInstance());
    EXPECT_EQ(Store::Instance(), first);
    EXPECT_EQ(first->setUps, 1);
}

TEST_F(Singletons, DataInstanceDestroyedIsMadeAfreshOnNextUse) {
    Store* first = Store::Instance();
    GameObject::Destroy(&first->gameObject());
    Step();
    EXPECT_FALSE(Store::HasInstance());
    Store* second = Store::Instance();
    ASSERT_NE(second, nullptr);
    // The new object ran its own set-up once; nothing is carried over from the destroyed one.
    EXPECT_EQ(second->setUps, 1);
}

}  // namespace

namespace SingletonTests {

/// Asks for its own instance while it is being created.
class SelfAsking : public Kembra::Singleton<SelfAsking> {
public:
    SelfAsking* seenInAwake = nullptr;

protected:
    // Re-enters Instance() on the same thread while the outer call is still creating the object.
    // The base must neither wait on itself here nor start a second object.
    void Awake() override { seenInAwake = Instance(); }
};

}  // namespace SingletonTests

namespace {

TEST_F(Singletons, CreationCodeAskingForItsOwnInstanceGetsTheOneBeingMade) {
    auto* made = SingletonTests::SelfAsking::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(CountNamed("SingletonTests.SelfAsking (Singleton)"), 1);
}

}  // namespace
