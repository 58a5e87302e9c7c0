/*
 * Builds object trees from templates and loads resources by path, and checks what the caller gets,
 * what is logged and in which order the parts wake. The template tests let builders and probes
 * write to one shared journal, whose order of entries shows whether a part woke before its tree
 * was whole. The resource tests first write real files to a scratch folder and start a new engine
 * that points at it, then count log entries and loader calls to tell a refused path, a missing
 * resource and a cached one apart. Both groups use the journal, log and engine of the common
 * engine fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::Probe;

namespace {

// Compares by distance instead of equality, because turning and adding floats leaves small
// rounding errors. A gap of 1e-4 or more counts as different.
bool Near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }

/// Writes, on Awake, where its object is in the world and whether its whole tree is already there.
class PlacementProbe : public Behaviour {
public:
    // The journal is borrowed, not owned: it has to outlive the object that carries the probe.
    PlacementProbe(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    // The start values of the position and the child count are ones that no test here expects, so
    // a probe that never woke fails the checks. The null parent is weaker, since a root has none
    // either.
    Vec3 positionAtAwake{-1.f};
    int childCountAtAwake = -1;
    Transform* parentAtAwake = nullptr;

protected:
    // Takes its readings at the moment of waking, because a look after the instantiation could not
    // tell whether the tree was placed before or after its parts woke. It records no other event,
    // so each probe adds one entry.
    void Awake() override {
        positionAtAwake = transform().position();
        childCountAtAwake = transform().childCount();
        parentAtAwake = transform().parent();
        journal_->push_back(label_ + ".Awake");
    }

private:
    std::vector<std::string>* journal_;
    std::string label_;
};

class TemplateInstances : public testsupport::EngineTest {
protected:
    // Matches whole entries, so "effect.Update" has to be given in full with its label.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    /// "Turret": a base with a barrel child 2 units ahead, each with a placement probe. The barrel gets
    /// its probe while it is still a root of the scene, before it is put under the base.
    void RegisterTurret() {
        // The order in here is what puts the template to the test: the barrel gets its probe while
        // it has no parent. If parts woke as soon as they were added, "barrel.Awake" would stand
        // before "builder done" and the probe would record no parent.
        Templates::Register("Turret", [this](GameObject& root) {
            root.AddComponent<PlacementProbe>(&journal, "base");
            GameObject& barrel = GameObject::Create("barrel");
            barrel.AddComponent<PlacementProbe>(&journal, "barrel");
            barrel.transform().SetParent(&root.transform(), false);
            // Set after the parent, so that the 2 units count from the base and turn with it.
            barrel.transform().SetLocalPosition({0.f, 0.f, 2.f});
            journal.push_back("builder done");
        });
    }
};

TEST_F(TemplateInstances, UnknownTemplateGivesNoneAndOneLogLine) {
    // Taken before the failed requests, so the later check compares against whatever the scene
    // held at the start.
    int roots = SceneLoader::activeScene().rootCount();
    EXPECT_EQ(Templates::Instantiate("Dragon"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Dragon", Vec3{1.f}, Math::Identity()), nullptr);
    // Two failed requests were made, one without and one with a placement, so both forms have to
    // log their own line.
    EXPECT_EQ(log.Count("Dragon"), 2) << "one line per request";
    EXPECT_EQ(SceneLoader::activeScene().rootCount(), roots) << "nothing is left behind";
    EXPECT_FALSE(Templates::Has("Dragon"));
}

TEST_F(TemplateInstances, EachInstanceIsAFreshTreeNamedAfterItsTemplate) {
    int builds = 0;
    // The counter is captured by reference, so this builder may only run while the test's locals
    // are alive.
    Templates::Register("Crate", [&](GameObject& root) {
        ++builds;
        GameObject& lid = GameObject::Create("lid");
        lid.transform().SetParent(&root.transform());
        root.AddComponent<Probe>(&journal, "crate");
    });
    EXPECT_TRUE(Templates::Has("Crate"));
    GameObject* a = Templates::Instantiate("Crate");
    GameObject* b = Templates::Instantiate("Crate");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(builds, 2) << "the builder runs for every instance";
    EXPECT_EQ(a->name(), "Crate");
    ASSERT_EQ(a->transform().childCount(), 1);
    ASSERT_EQ(b->transform().childCount(), 1);
    EXPECT_NE(&a->transform().GetChild(0), &b->transform().GetChild(0));
    EXPECT_NE(a->GetComponent<Probe>(), b->GetComponent<Probe>());

    // Renaming the lid of one instance and then finding the other by its old name shows that the
    // two trees have separate children.
    a->transform().GetChild(0).gameObject().SetName("open lid");
    EXPECT_EQ(b->transform().Find("lid")->gameObject().name(), "lid") << "instances share nothing";
    EXPECT_EQ(&a->scene(), &SceneLoader::activeScene());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TemplateInstances, PartsWakeOnlyAfterTheWholeTreeIsBuilt) {
    RegisterTurret();
    GameObject* turret = Templates::Instantiate("Turret");
    ASSERT_NE(turret, nullptr);
    // The base wakes before its child, and both only after the builder has returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"builder done", "base.Awake", "barrel.Awake"}));
    auto* barrel = turret->transform().GetChild(0).gameObject().GetComponent<PlacementProbe>();
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->parentAtAwake, &turret->transform()) << "the barrel woke already in place";
    EXPECT_EQ(turret->GetComponent<PlacementProbe>()->childCountAtAwake, 1);
    // The barrel began as a root of the scene, so a count of 1 shows that it was moved under the
    // base.
    EXPECT_EQ(SceneLoader::activeScene().rootCount(), 1) << "the parts are not left at the scene root";
}

TEST_F(TemplateInstances, ATreeFromABuilderOfItsOwnIsNamedAndWakesOnlyOnceWhole) {
    GameObject& parent = GameObject::Create("parent");
    const Templates::Builder turret = [this](GameObject& root) {
        root.AddComponent<PlacementProbe>(&journal, "base");
        GameObject& barrel = GameObject::Create("barrel");
        barrel.AddComponent<PlacementProbe>(&journal, "barrel");
        barrel.transform().SetParent(&root.transform(), false);
        journal.push_back("builder done");
    };
    // This way takes the builder directly and uses the given text only as the object's name. An
    // empty builder, as tried at the end, gives null.
    GameObject* made = Templates::InstantiateWith("Turret 7", turret, &parent.transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Turret 7");
    EXPECT_EQ(made->transform().parent(), &parent.transform());
    EXPECT_EQ(journal, (std::vector<std::string>{"builder done", "base.Awake", "barrel.Awake"}));
    EXPECT_FALSE(Templates::Has("Turret 7")) << "nothing is registered";
    EXPECT_EQ(Templates::InstantiateWith("nothing", {}), nullptr);
}

TEST_F(TemplateInstances, PartsSeeTheirFinalWorldPlacementWhenTheyWake) {
    RegisterTurret();
    // The placement is passed in with the request because it has to hold before the first Awake.
    // Were it applied afterwards, the base would have recorded the origin and the barrel (0, 0,
    // 2).
    GameObject* turret = Templates::Instantiate("Turret", Vec3{5.f, 1.f, 0.f}, Math::Euler(0.f, 90.f, 0.f));
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(Near(turret->transform().position(), {5.f, 1.f, 0.f}));
    EXPECT_TRUE(Near(turret->GetComponent<PlacementProbe>()->positionAtAwake, {5.f, 1.f, 0.f}));
    auto* barrel = turret->transform().GetChild(0).gameObject().GetComponent<PlacementProbe>();
    // Turned 90 degrees about Y, the barrel's forward offset points along +X.
    EXPECT_TRUE(Near(barrel->positionAtAwake, {7.f, 1.f, 0.f}));
    EXPECT_TRUE(Near(barrel->transform().position(), {7.f, 1.f, 0.f}));
}

TEST_F(TemplateInstances, InstanceUnderAParentKeepsItsLocalPlacementOrTakesTheGivenWorldPlacement) {
    // The builder places its own root. Without a given placement this counts as local to the
    // parent: (10, 0, 0) plus (0, 3, 0) gives (10, 3, 0) in the world.
    Templates::Register("Flag", [](GameObject& root) { root.transform().SetLocalPosition({0.f, 3.f, 0.f}); });
    GameObject& pole = GameObject::Create("pole");
    pole.transform().SetPosition({10.f, 0.f, 0.f});

    GameObject* local = Templates::Instantiate("Flag", &pole.transform());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->transform().parent(), &pole.transform());
    EXPECT_TRUE(Near(local->transform().localPosition(), {0.f, 3.f, 0.f}));
    EXPECT_TRUE(Near(local->transform().position(), {10.f, 3.f, 0.f}));

    // A given world placement replaces the builder's own. Under the pole at (10, 0, 0), world (1,
    // 2, 3) becomes local (-9, 2, 3).
    GameObject* placed = Templates::Instantiate("Flag", Vec3{1.f, 2.f, 3.f}, Math::Identity(), &pole.transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), &pole.transform());
    EXPECT_TRUE(Near(placed->transform().position(), {1.f, 2.f, 3.f}));
    EXPECT_TRUE(Near(placed->transform().localPosition(), {-9.f, 2.f, 3.f}));
}

TEST_F(TemplateInstances, InstanceJoinsTheSceneOfItsParent) {
    SceneLoader::Register("Level", [](Scene&) { GameObject::Create("spawn point"); });
    SceneLoader::LoadAdditiveAsync("Level");
    // The load is only requested above; the scene is looked up after a frame has run.
    Step();
    Scene* level = SceneLoader::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    // The level must not be the active scene, or the scene checks below would pass even if the
    // parent were ignored.
    ASSERT_NE(&SceneLoader::activeScene(), level);
    Templates::Register("Coin", [this](GameObject& root) {
        // Created without a parent, so it too has to end up in the level's scene along with the
        // root it is put under.
        GameObject& sparkle = GameObject::Create("sparkle");
        sparkle.AddComponent<Probe>(&journal, "sparkle");
        sparkle.transform().SetParent(&root.transform());
    });
    GameObject* coin = Templates::Instantiate("Coin", &level->GetRootGameObjects().front()->transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(&coin->scene(), level);
    EXPECT_EQ(&coin->transform().GetChild(0).gameObject().scene(), level);
    SceneLoader::UnloadAsync(*level);
    Step();
    // Unloading the level takes the coin's child with it, and exactly once.
    EXPECT_EQ(Count("sparkle.OnDestroy"), 1);
}

TEST_F(TemplateInstances, InstanceUnderAnInactiveParentSleepsUntilTheParentIsSwitchedOn) {
    Templates::Register("Lamp", [this](GameObject& root) { root.AddComponent<Probe>(&journal, "lamp"); });
    GameObject& box = GameObject::Create("box");
    box.SetActive(false);
    GameObject* lamp = Templates::Instantiate("Lamp", &box.transform());
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(lamp->activeInHierarchy());
    box.SetActive(true);
    // Switching the parent on wakes the lamp within the call; no frame has to run in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"lamp.Awake", "lamp.OnEnable"}));
}

TEST_F(TemplateInstances, TemplateInsideATemplateWakesWithTheOuterTree) {
    Templates::Register("Wheel", [this](GameObject& root) { root.AddComponent<Probe>(&journal, "wheel"); });
    Templates::Register("Cart", [this](GameObject& root) {
        root.AddComponent<Probe>(&journal, "cart");
        // Two ways to nest: one wheel is made directly under the root, the other is made loose and
        // attached afterwards. Both have to wait for the outer build, or a wheel entry would come
        // before "cart built".
        GameObject* underRoot = Templates::Instantiate("Wheel", &root.transform());
        GameObject* loose = Templates::Instantiate("Wheel");
        loose->transform().SetParent(&root.transform());
        EXPECT_FALSE(underRoot->activeInHierarchy());
        journal.push_back("cart built");
    });
    GameObject* cart = Templates::Instantiate("Cart");
    ASSERT_NE(cart, nullptr);
    // The outer root is woken and enabled first, then each wheel completes both steps before the
    // next begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"cart built", "cart.Awake", "cart.OnEnable", "wheel.Awake",
                                                 "wheel.OnEnable", "wheel.Awake", "wheel.OnEnable"}));
    EXPECT_EQ(cart->transform().childCount(), 2);
}

TEST_F(TemplateInstances, PartsABuilderLeavesOutsideTheTreeStillWakeAfterTheBuild) {
    Templates::Register("Spawner", [this](GameObject&) {
        GameObject::Create("effect").AddComponent<Probe>(&journal, "effect");
        GameObject& music = GameObject::Create("music");
        music.AddComponent<Probe>(&journal, "music");
        SceneLoader::DontDestroyOnLoad(music);
        journal.push_back("builder done");
    });
    ASSERT_NE(Templates::Instantiate("Spawner"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"builder done", "effect.Awake", "effect.OnEnable", "music.Awake",
                                                 "music.OnEnable"}));
    // The two roots are the spawner's own empty object and the effect. The music has moved to the
    // scene that outlives loads.
    EXPECT_EQ(SceneLoader::activeScene().rootCount(), 2);
    ASSERT_EQ(SceneLoader::dontDestroyOnLoadScene().rootCount(), 1);
    Step();
    // One frame gives one update each, so the late wake did not enter a part twice.
    EXPECT_EQ(Count("effect.Update"), 1);
    EXPECT_EQ(Count("music.Update"), 1);
}

TEST_F(TemplateInstances, InstanceMadeWhileASceneIsBuiltWakesWithTheScene) {
    Templates::Register("Torch", [this](GameObject& root) { root.AddComponent<Probe>(&journal, "torch"); });
    SceneLoader::Register("Cave", [this](Scene&) {
        GameObject* torch = Templates::Instantiate("Torch");
        // Here the scene's build is the outer one: the torch's own builder has finished, yet the
        // torch stays asleep until the scene is complete.
        EXPECT_FALSE(torch->activeInHierarchy());
        journal.push_back("cave built");
    });
    SceneLoader::LoadAdditiveAsync("Cave");
    Step();
    // Guards the two indexed reads below.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "cave built");
    EXPECT_EQ(journal[1], "torch.Awake");
    Scene* cave = SceneLoader::GetSceneByName("Cave");
    ASSERT_NE(cave, nullptr);
    // The torch was made without a parent and belongs to the scene being built.
    EXPECT_EQ(cave->rootCount(), 1);
}

// --- resources ---

struct Material {
    std::string name;
};

class ResourceLoading : public testsupport::EngineTest {
protected:
    ResourceLoading() {
        // Has to be set before the first Put, which builds its paths from it.
        resourceFolder = dataFolder / "resources";
        Put("Levels/Level3.json", R"({"rows":3})");
        Put("Notes/readme.txt", "hello");
        Put("Plain", "no extension");
        // A file beside the resource folder that no path may reach.
        std::ofstream(dataFolder / "secret") << "do not read";
        // The old engine is destroyed before the new one is built; assigning directly would
        // construct the second while the first still lived.
        engine.reset();
        EngineOptions options;
        options.dataFolder = dataFolder / "data";
        options.resourceFolder = resourceFolder;
        engine = std::make_unique<Engine>(options);
        // Drops what the restart logged, so that the tests can count entries from zero.
        log.Clear();
    }
    void Put(const std::string& path, const std::string& text) {
        // Opening a file for writing does not create its folders, so they are made first.
        std::filesystem::create_directories((resourceFolder / path).parent_path());
        std::ofstream(resourceFolder / path, std::ios::binary) << text;
    }
    std::filesystem::path resourceFolder;
};

TEST_F(ResourceLoading, PathsThatLeaveTheResourceFolderGiveNoneAndOneWarningEach) {
    int loaderCalls = 0;
    // This loader would return an object for any path, so a null result below can only come from
    // the refusal.
    Resources::AddLoader<Material>([&](std::string_view) {
        ++loaderCalls;
        return std::make_shared<Material>();
    });
    // The rule is about the form of a path, not only where it ends: "./Plain" and
    // "Levels/./Level3" would stay inside and are refused too. The last entry gives its length of
    // 7, since without it the text would end at the zero character and become the valid "Plain".
    const std::vector<std::string> bad = {
        "",
        "../secret",
        "/etc/passwd",
        "a/../../secret",
        "Levels/../../secret",
        "..",
        "Levels/..",
        ".",
        "./Plain",
        "Levels//Level3",
        "Levels/",
        "..\\secret",
        "Levels\\Level3",
        "C:/secret",
        "Levels/./Level3",
        std::string("Plain\0x", 7),
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE("path '" + path + "'");
        EXPECT_FALSE(Resources::IsSafePath(path));
        // Cleared before each load, so that every count belongs to one request. The two checks
        // after it together mean one warning and nothing else.
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
        log.Clear();
        EXPECT_EQ(Resources::Load<Material>(path), nullptr);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    EXPECT_EQ(loaderCalls, 0) << "a refused path never reaches a loader";
}

TEST_F(ResourceLoading, PathsInsideTheFolderAreSafe) {
    // Two dots are refused only as a whole segment, so "Level..3" and "..hidden" pass. Some of
    // these files do not exist, as the check looks at the text alone.
    for (const char* path : {"Levels/Level3", "Materials/Gray", "a", "Levels/Level..3", "Levels/..hidden", "x.y/z"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Resources::IsSafePath(path));
    }
}

TEST_F(ResourceLoading, TextIsFoundWithOrWithoutItsExtension) {
    struct Case {
        const char* path;
        const char* text;
    };
    for (const Case& c :
         {Case{"Levels/Level3", R"({"rows":3})"}, Case{"Levels/Level3.json", R"({"rows":3})"},
          Case{"Notes/readme", "hello"}, Case{"Notes/readme.txt", "hello"}, Case{"Plain", "no extension"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::LoadText(c.path), std::optional<std::string>(c.text));
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Resources::folder(), resourceFolder);
}

TEST_F(ResourceLoading, UnknownResourceGivesNoneAndOneLine) {
    EXPECT_EQ(Resources::LoadText("Levels/Level99"), std::nullopt);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count("Levels/Level99"), 1);
    EXPECT_EQ(Resources::LoadText("Levels"), std::nullopt) << "a folder is not a text resource";
    // The log was not cleared in between, so 2 means one line for the missing file and one for the
    // folder.
    EXPECT_EQ(log.Entries().size(), 2u);

    log.Clear();
    EXPECT_EQ(Resources::Load<Material>("Materials/Gray"), nullptr) << "no loader for the type";
    EXPECT_EQ(log.Entries().size(), 1u);
    // Now a loader exists but returns null, which has to end like having no loader: null and one
    // line that names the path.
    Resources::AddLoader<Material>([](std::string_view) { return std::shared_ptr<Material>(); });
    log.Clear();
    EXPECT_EQ(Resources::Load<Material>("Materials/Gray"), nullptr) << "the loader has nothing there";
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count("Materials/Gray"), 1);
}

TEST_F(ResourceLoading, TypedLoadsAreCachedPerPath) {
    std::vector<std::string> asked;
    Resources::AddLoader<Material>([&](std::string_view path) {
        // Copies the path into a string, since the view need not stay valid after the call.
        asked.emplace_back(path);
        return std::make_shared<Material>(Material{std::string(path)});
    });
    auto gray = Resources::Load<Material>("Materials/Gray");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->name, "Materials/Gray");
    EXPECT_EQ(Resources::Load<Material>("Materials/Gray"), gray) << "the same object, not a copy";
    auto red = Resources::Load<Material>("Materials/Red");
    EXPECT_NE(red, gray);
    EXPECT_EQ(Resources::Load<Material>("Materials/Red"), red);
    // Four loads reached the loader twice, once per path, in the order of first request.
    EXPECT_EQ(asked, (std::vector<std::string>{"Materials/Gray", "Materials/Red"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourceLoading, EachTypeHasItsOwnCache) {
    struct Clip {
        int length = 0;
    };
    Resources::AddLoader<Material>([](std::string_view) { return std::make_shared<Material>(Material{"m"}); });
    Resources::AddLoader<Clip>([](std::string_view) { return std::make_shared<Clip>(Clip{7}); });
    // Both types ask for the same path; a cache keyed by the path alone would mix up the two
    // objects.
    auto material = Resources::Load<Material>("Shared/Name");
    auto clip = Resources::Load<Clip>("Shared/Name");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(material->name, "m");
    EXPECT_EQ(clip->length, 7);
}

}  // namespace
