/*
 * Drives a SceneManager frame by frame and checks how its request queue opens, preloads, reloads
 * and closes scenes and popups. A request loads an engine scene, moves that scene's view under a
 * manager node, then calls Init and AnimateIn, and it stays the running request until the view
 * reports that its animation ended. The manager must exist before requests are posted, and nothing
 * happens until a step runs a frame. Test views write their calls to the shared journal, the
 * builds map counts how often each view was made, and log holds the errors; tests clear the
 * journal to isolate the action under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "scenes/ExtentionHelpers.h"
#include "tests/scenes/SceneFlowFixture.h"

using namespace sceneflow;
using Kembra::SceneID;
using Kembra::SceneManager;
using Kembra::SceneOpenType;
using Strings = std::vector<std::string>;

namespace {

// --- Names ---------------------------------------------------------------------------------------

TEST(SceneManagerNames, TableGivesLoadableNamesFromIdOneOn) {
    // Id 0 has an entry in the table, yet looking up its name gives InvalidScene, because the boot
    // scene must not be loaded through the manager. END gives the same result, so a caller needs
    // to test for only one bad name.
    struct Case {
        SceneID id;
        const char* name;
    };
    for (const Case& c : {Case{SceneID::GameManager, "InvalidScene"}, Case{SceneID::Gameplay, "Gameplay"},
                          Case{SceneID::END, "InvalidScene"}}) {
        EXPECT_EQ(Kembra::SceneNames::GetSceneName(c.id), c.name) << static_cast<int>(c.id);
        EXPECT_EQ(Kembra::ExtentionHelpers::GetName(c.id), c.name) << static_cast<int>(c.id);
    }
    EXPECT_EQ(Kembra::SceneNames::ScenesNameArray, (Strings{"GameManager", "Gameplay"}));
}

// The match is on the whole string: a different case or a trailing space is already a miss. END
// doubles as the not-found result. Unlike the id-to-name direction, "GameManager" does resolve
// here, to its own id.
TEST(SceneManagerNames, SceneIdOfANameIsExactAndEndForAnyOther) {
    struct Case {
        const char* name;
        SceneID id;
    };
    for (const Case& c : {Case{"Gameplay", SceneID::Gameplay}, Case{"GameManager", SceneID::GameManager},
                          Case{"gameplay", SceneID::END}, Case{"InvalidScene", SceneID::END}, Case{"", SceneID::END},
                          Case{"Gameplay ", SceneID::END}})
        EXPECT_EQ(SceneManager::GetSceneID(c.name), c.id) << c.name;
}

// A manager may carry a table longer than the enum, and ids past END are then made by casting an
// int. END itself has the value 2, so slot 2 is reserved: "Tool" sits there but id 2 still gives
// InvalidScene, while id 3 gives "Extra". Put no real scene at index 2 of such a table. Negative
// ids and ids past the last entry also give InvalidScene instead of reading outside the vector.
TEST(SceneManagerNames, AManagersLongerTableNamesScenesPastEndButNeverEnd) {
    const Strings table{"GameManager", "Gameplay", "Tool", "Extra", ""};
    struct NameCase {
        int id;
        const char* name;
    };
    for (const NameCase& c :
         {NameCase{0, "InvalidScene"}, NameCase{1, "Gameplay"}, NameCase{2, "InvalidScene"}, NameCase{3, "Extra"},
          NameCase{4, "InvalidScene"}, NameCase{5, "InvalidScene"}, NameCase{-1, "InvalidScene"}})
        EXPECT_EQ(Kembra::SceneNames::GetSceneName(static_cast<SceneID>(c.id), table), c.name) << c.id;
    struct IdCase {
        const char* name;
        int id;
    };
    for (const IdCase& c : {IdCase{"Extra", 3}, IdCase{"Gameplay", 1}, IdCase{"GameManager", 0},
                            IdCase{"Tool", 2 /* END: its entry names no scene */}, IdCase{"", 2}, IdCase{"extra", 2}})
        EXPECT_EQ(Kembra::SceneNames::FindScene(table, c.name), static_cast<SceneID>(c.id)) << c.name;
}

// --- Start-up --------------------------------------------------------------------------------------

class SceneManagerStartup : public SceneFlowTest {};

TEST_F(SceneManagerStartup, MakesItsNodesAndPutsThePopupShieldBetweenScenesAndPopups) {
    SceneManager& m = MakeManager();
    EXPECT_EQ(ChildNames(m.transform()), (Strings{"LoadingShield", "pool", "scenes", "PopupShield", "popups"}));
    EXPECT_EQ(m.SceneNode()->gameObject().name(), "scenes");
    EXPECT_EQ(m.PopupNode()->gameObject().name(), "popups");
    EXPECT_EQ(m.PoolNode()->gameObject().name(), "pool");
    EXPECT_EQ(SceneManager::Instance(), &m);
}

TEST_F(SceneManagerStartup, AManagerWithTheGamesOwnTableKnowsNoSceneBeyondIt) {
    SceneManager& m = MakeManager();
    // The table is replaced after the manager was built, and the next request already follows the
    // new one, so names are not fixed at start-up. The failed open leaves nothing behind either:
    // once the test table is back, the same id loads normally.
    m.sceneNames = Kembra::SceneNames::ScenesNameArray;
    m.OpenScene(SceneA);
    SettleQueue();
    EXPECT_TRUE(VisibleLabels().empty());
    EXPECT_EQ(builds["A"], 0) << "the test scene is registered with the engine but not named in the table";
    EXPECT_EQ(log.Count("cannot load scene 'InvalidScene'"), 1);

    m.sceneNames = TestSceneNames();
    m.OpenScene(SceneA);
    SettleQueue();
    EXPECT_EQ(VisibleLabels(), Strings{"A"});
}

TEST_F(SceneManagerStartup, AdoptsTheViewsOfScenesAlreadyLoaded) {
    RegisterScene("Gameplay", "G");
    engine::SceneLoader::LoadAdditiveAsync("Gameplay");
    engine::SceneLoader::LoadAdditiveAsync("PopupA");
    // An additive load completes on a later frame, so this step must come before MakeManager;
    // otherwise there would be no loaded views for the manager to find.
    Step();
    SceneManager& m = MakeManager();
    ASSERT_EQ(VisibleLabels(), Strings{"G"});
    ASSERT_EQ(PopupLabels(), Strings{"P1"});
    auto* gameplay = View(SceneID::Gameplay);
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->ID, SceneID::Gameplay);
    EXPECT_EQ(gameplay->gameObject().name(), "Gameplay");
    EXPECT_EQ(gameplay->transform().parent(), m.SceneNode());
    EXPECT_EQ(View<RecordingPopup>(PopupA)->transform().parent(), m.PopupNode());
    EXPECT_EQ(engine::SceneLoader::GetSceneByName("Gameplay"), nullptr);
    EXPECT_EQ(engine::SceneLoader::GetSceneByName("PopupA"), nullptr);
    // Runs the frames in which the unloading of the emptied engine scenes takes effect. The views
    // outlive it because they were moved under the manager's own nodes first; reversing that order
    // would destroy them together with their scene.
    Step(2);
    EXPECT_NE(View(SceneID::Gameplay), nullptr) << "the adopted view survives the unload";
    EXPECT_TRUE(journal.empty()) << "adopted views are neither initialised nor shown";
}

// --- The queue -------------------------------------------------------------------------------------

class SceneManagerQueue : public SceneFlowTest {
protected:
    void SetUp() override { MakeManager(); }
};

TEST_F(SceneManagerQueue, OpenAdditiveLoadsAdoptsShowsAndUnloadsTheEngineScene) {
    RegisterScene("Gameplay", "G");
    manager().OpenScene(SceneID::Gameplay, 42, SceneOpenType::Additive);
    // The first frame takes the request from the queue and starts the load; the second finds the
    // load finished, and adopts, initialises and shows the view within that one frame. A view that
    // does not hold its animation reports at once, which is why the manager is idle after two
    // steps.
    Step();
    EXPECT_FALSE(manager().IsIdle());
    EXPECT_EQ(View(SceneID::Gameplay), nullptr) << "the load finishes on a later frame";
    Step();
    auto* view = View(SceneID::Gameplay);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(journal, (Strings{"G.Init(42)", "G.AnimateIn"}));
    EXPECT_TRUE(manager().IsIdle());
    EXPECT_EQ(view->gameObject().name(), "Gameplay");
    EXPECT_EQ(view->ID, SceneID::Gameplay);
    EXPECT_EQ(view->transform().parent(), manager().SceneNode());
    EXPECT_EQ(VisibleLabels(), Strings{"G"});
    EXPECT_EQ(engine::SceneLoader::GetSceneByName("Gameplay"), nullptr) << "the engine scene is unloaded at once";
    Step(2);
    EXPECT_NE(View(SceneID::Gameplay), nullptr);
}

// With hold set, A never reports the end of its show by itself, so its request keeps running for
// as many frames as the test likes. QueuedCount covers waiting requests only: B counts as 1 while
// A, the running one, is not included.
TEST_F(SceneManagerQueue, TwoRequestsPostedInOneFrameNeverStartInTheSameFrame) {
    RegisterScene("TestA", "A", {.hold = true});
    manager().OpenScene(SceneA, {}, SceneOpenType::Additive);
    manager().OpenScene(SceneB, {}, SceneOpenType::Additive);
    Step(5);
    auto* a = View(SceneA);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(View(SceneB), nullptr) << "the second request waits while the first runs";
    EXPECT_EQ(manager().QueuedCount(), 1);
    Kembra::SceneBase::ReportAnimatedIn(a);
    EXPECT_EQ(manager().QueuedCount(), 1) << "the report only ends the running request";
    // The report arrives between frames and does not start B itself; that is left to the next
    // update. If the report comes on frame 10, B starts loading on frame 11 and is shown on frame
    // 12, hence reported + 2.
    const long long reported = engine::Time::frameCount();
    SettleQueue();
    auto* b = View(SceneB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->animatedInOn, reported + 2) << "B starts loading on the next frame and shows one later";
}

// Nothing is open and SceneC was never loaded, so the first four requests find no target. Each
// still takes a frame of its own, which keeps the rule of at most one request start per frame free
// of exceptions.
TEST_F(SceneManagerQueue, RequestsWithNothingToDoStillUseUpTheirFrame) {
    const long long start = engine::Time::frameCount();
    manager().CloseScene();
    manager().ClosePopup();
    manager().CloseScene(SceneC);
    manager().ReloadScene(SceneC, {});
    manager().OpenScene(SceneA, 1, SceneOpenType::Additive);
    SettleQueue();
    ASSERT_NE(View(SceneA), nullptr);
    // Frames start+1 … start+4 each end one empty request, start+5 starts the load, start+6 shows A.
    EXPECT_EQ(View(SceneA)->animatedInOn, start + 6);
}

TEST_F(SceneManagerQueue, OpeningAnActiveSceneAgainEndsAtOnce) {
    manager().OpenScene(SceneA, 1, SceneOpenType::Additive);
    SettleQueue();
    manager().OpenScene(SceneA, 2, SceneOpenType::Additive);
    manager().PreloadScene(SceneA);
    // SettleQueue returns the number of frames it ran. Two requests that end at once cost one
    // frame each, so 2 proves that neither began a load. The data value 2 is dropped: an open
    // scene is not initialised again by a second open.
    EXPECT_EQ(SettleQueue(), 2);
    EXPECT_EQ(journal, (Strings{"A.Init(1)", "A.AnimateIn"}));
    EXPECT_EQ(builds["A"], 1);
}

// A is kept alive and B is not, so one Single open shows both fates: A goes inactive to the pool
// node, B is destroyed. The journal then holds only C's calls, as neither old scene gets an
// AnimateOut.
TEST_F(SceneManagerQueue, SingleOpenLoadsFirstThenPutsAwayTheVisibleScenesWithoutHiding) {
    RegisterScene("TestA", "A", {.alive = true});
    manager().OpenScene(SceneA, {}, SceneOpenType::Additive);
    manager().OpenScene(SceneB, {}, SceneOpenType::Additive);
    SettleQueue();
    // Ref becomes empty once its object is destroyed, so it can be tested later, where a plain
    // pointer would dangle.
    engine::Ref<RecordingScene> a = View(SceneA);
    engine::Ref<RecordingScene> b = View(SceneB);
    journal.clear();
    manager().OpenScene(SceneC, 7, SceneOpenType::Single);
    Step();
    EXPECT_EQ(VisibleLabels(), (Strings{"A", "B"})) << "the old scenes stay until the new one has loaded";
    Step();
    EXPECT_EQ(VisibleLabels(), Strings{"C"});
    EXPECT_EQ(journal, (Strings{"C.Init(7)", "C.AnimateIn"}));
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), manager().PoolNode());
    EXPECT_EQ(View(SceneA), a.Get()) << "a pooled view stays held";
    EXPECT_EQ(View(SceneB), nullptr);
    // Destruction takes effect by the following frame. The manager has already dropped B at this
    // point, but the object itself needs this step to go away.
    Step();
    EXPECT_FALSE(b) << "a scene not kept alive is destroyed";
}

TEST_F(SceneManagerQueue, ReloadKeepsTheListPositionOfEachScene) {
    for (SceneID id : {SceneA, SceneB, SceneC}) manager().OpenScene(id, {}, SceneOpenType::Additive);
    SettleQueue();
    struct Case {
        SceneID id;
        const char* label;
        int data;
    };
    // The cases reload the middle, first and last scene, then the middle one again, to show that a
    // reloaded scene can be reloaded too. Both orders are checked, the manager's visible list and
    // the children of its scene node, because a new view appended at the end would change which
    // scene counts as topmost.
    for (const Case& c : {Case{SceneB, "B", 1}, Case{SceneA, "A", 2}, Case{SceneC, "C", 3}, Case{SceneB, "B", 4}}) {
        engine::Ref<RecordingScene> old = View(c.id);
        journal.clear();
        manager().ReloadScene(c.id, c.data);
        SettleQueue();
        Step();
        EXPECT_FALSE(old) << c.label << ": the old view is destroyed";
        ASSERT_NE(View(c.id), nullptr) << c.label;
        EXPECT_EQ(journal, (Strings{std::string(c.label) + ".Init(" + std::to_string(c.data) + ")",
                                    std::string(c.label) + ".AnimateIn"}));
        EXPECT_EQ(VisibleLabels(), (Strings{"A", "B", "C"})) << "after reloading " << c.label;
        EXPECT_EQ(ChildNames(*manager().SceneNode()), (Strings{"TestA", "TestB", "TestC"}))
            << "after reloading " << c.label;
    }
}

// A kept-alive view is not rebuilt: it stays in place and only gets Init with the new data,
// without AnimateIn. With no load to wait for, the request ends in the single frame it starts in.
TEST_F(SceneManagerQueue, ReloadOfAKeptAliveSceneOnlyInitialisesItAgain) {
    RegisterScene("TestA", "A", {.alive = true});
    manager().OpenScene(SceneA, 1, SceneOpenType::Additive);
    SettleQueue();
    engine::Ref<RecordingScene> a = View(SceneA);
    journal.clear();
    manager().ReloadScene(SceneA, 5);
    EXPECT_EQ(SettleQueue(), 1);
    EXPECT_EQ(journal, Strings{"A.Init(5)"});
    EXPECT_EQ(View(SceneA), a.Get());
    EXPECT_EQ(builds["A"], 1);
}

// ReloadScenes is itself a request. When it runs, it puts A and B away and appends one open for
// each to the end of the queue, behind C, which was posted in the meantime. That leaves C, A, B,
// so three are waiting after the first step. The reopened scenes get null, not their earlier data
// 1 and 2, so a scene reloaded this way must cope with missing data.
TEST_F(SceneManagerQueue, ReloadScenesReopensBehindTheRequestAlreadyQueued) {
    manager().OpenScene(SceneA, 1, SceneOpenType::Additive);
    manager().OpenScene(SceneB, 2, SceneOpenType::Additive);
    SettleQueue();
    journal.clear();
    manager().ReloadScenes();
    manager().OpenScene(SceneC, 3, SceneOpenType::Additive);
    Step();
    EXPECT_TRUE(VisibleLabels().empty()) << "A and B leave at once";
    EXPECT_EQ(manager().QueuedCount(), 3);
    SettleQueue();
    EXPECT_EQ(journal,
              (Strings{"C.Init(3)", "C.AnimateIn", "A.Init(null)", "A.AnimateIn", "B.Init(null)", "B.AnimateIn"}));
    EXPECT_EQ(VisibleLabels(), (Strings{"C", "A", "B"}));
    EXPECT_EQ(builds["A"], 2);
}

// Preloading stops after the load: the view gets its ID and waits inactive in the pool. The later
// open takes that same object, activates it, moves it to the scene node and needs just one frame
// instead of two.
TEST_F(SceneManagerQueue, PreloadThenOpenReusesThePooledView) {
    manager().PreloadScene(SceneA);
    SettleQueue();
    engine::Ref<RecordingScene> a = View(SceneA);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), manager().PoolNode());
    EXPECT_EQ(a->ID, SceneA);
    EXPECT_TRUE(journal.empty()) << "a preloaded view is neither initialised nor shown";
    manager().OpenScene(SceneA, 9, SceneOpenType::Additive);
    EXPECT_EQ(SettleQueue(), 1) << "no second load";
    EXPECT_EQ(View(SceneA), a.Get());
    EXPECT_EQ(builds["A"], 1);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), manager().SceneNode());
    EXPECT_EQ(journal, (Strings{"A.Init(9)", "A.AnimateIn"}));
}

TEST_F(SceneManagerQueue, CloseSceneHidesThenPoolsOrDestroys) {
    RegisterScene("TestB", "B", {.alive = true, .hold = true});
    for (SceneID id : {SceneA, SceneB, SceneC}) manager().OpenScene(id, {}, SceneOpenType::Additive);
    // B holds its show open, so the queue cannot empty here and C keeps waiting behind it. The
    // report below lets B's request end, and the second settle then opens C.
    SettleQueue(20);
    Kembra::SceneBase::ReportAnimatedIn(View(SceneB));
    SettleQueue();
    engine::Ref<RecordingScene> b = View(SceneB);
    journal.clear();

    // The view leaves the visible list as soon as hiding starts, but it is pooled only after its
    // report. Code that runs between the two must not take a scene missing from the list for one
    // already put away.
    manager().CloseScene(SceneB);
    Step();
    EXPECT_EQ(journal, Strings{"B.AnimateOut"});
    EXPECT_EQ(VisibleLabels(), (Strings{"A", "C"})) << "taken out of the middle of the list";
    EXPECT_FALSE(manager().IsIdle()) << "the request waits for the hide report";
    Kembra::SceneBase::ReportAnimatedOut(b.Get());
    EXPECT_TRUE(manager().IsIdle());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(b->transform().parent(), manager().PoolNode());

    engine::Ref<RecordingScene> c = View(SceneC);
    // Without an id the last scene in the list is closed, here C, since B was removed from between
    // A and C.
    manager().CloseScene();
    Step(2);
    EXPECT_FALSE(c) << "the top scene, not kept alive, is destroyed";
    EXPECT_EQ(View(SceneC), nullptr);
    EXPECT_EQ(VisibleLabels(), Strings{"A"});

    journal.clear();
    manager().CloseScene(SceneB);
    EXPECT_EQ(SettleQueue(), 1) << "a pooled scene is not visible: nothing to close";
    EXPECT_TRUE(journal.empty());
}

// This path skips AnimateOut, so it does not wait for any view and finishes in one frame even with
// several scenes open. Popups are kept apart from scenes and stay up.
TEST_F(SceneManagerQueue, CloseScenesPutsEverySceneAwayWithoutHidingAndLeavesPopups) {
    RegisterScene("TestA", "A", {.alive = true});
    manager().OpenScene(SceneA, {}, SceneOpenType::Additive);
    manager().OpenScene(SceneB, {}, SceneOpenType::Additive);
    manager().OpenPopup(PopupA, {});
    SettleQueue();
    journal.clear();
    manager().CloseScenes();
    EXPECT_EQ(SettleQueue(), 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(VisibleLabels().empty());
    EXPECT_EQ(View(SceneA)->transform().parent(), manager().PoolNode());
    EXPECT_EQ(View(SceneB), nullptr);
    EXPECT_EQ(PopupLabels(), Strings{"P1"});
}

// A request that cannot load must still end, or every later one would be stuck behind it. Opening
// A directly after each bad request proves that the queue moved on, and the count of one Error
// entry rules out repeated reports for a single failure.
TEST_F(SceneManagerQueue, ASceneThatCannotBeLoadedEndsWithOneErrorAndTheQueueGoesOn) {
    struct Case {
        const char* what;
        std::function<void(SceneManager&)> post;
        const char* error;
    };
    const std::vector<Case> cases{
        {"unknown name", [](SceneManager& m) { m.OpenScene(Missing, {}, SceneOpenType::Additive); }, "'Missing'"},
        {"boot id", [](SceneManager& m) { m.OpenScene(SceneID::GameManager, {}, SceneOpenType::Additive); },
         "'InvalidScene'"},
        {"end id", [](SceneManager& m) { m.PreloadScene(SceneID::END); }, "'InvalidScene'"},
        {"no view", [](SceneManager& m) { m.OpenScene(NoView, {}, SceneOpenType::Additive); },
         "'NoView' holds no view"},
        {"unknown popup", [](SceneManager& m) { m.OpenPopup(Missing, {}); }, "'Missing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        journal.clear();
        c.post(manager());
        manager().OpenScene(SceneA, 1, SceneOpenType::Additive);
        SettleQueue();
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_EQ(journal, (Strings{"A.Init(1)", "A.AnimateIn"}));
        // A has to be destroyed between cases. If it stayed open, the next case's open of A would
        // end at once and the journal would lack Init and AnimateIn.
        manager().CloseScenes();
        SettleQueue();
    }
    // The popup shield needs half a second to fade out and is deactivated only at the end of the
    // fade, so 0.6 seconds leaves a small margin.
    StepSeconds(0.6);
    EXPECT_FALSE(shield().gameObject().activeSelf()) << "a popup that never came takes the shield down again";
    EXPECT_TRUE(manager().VisiblePopups().empty());
}

TEST_F(SceneManagerQueue, AnEngineSceneLoadedOutsideTheManagerIsLeftAlone) {
    engine::SceneLoader::LoadAdditiveAsync("TestA");
    Step(3);
    EXPECT_EQ(View(SceneA), nullptr);
    ASSERT_NE(engine::SceneLoader::GetSceneByName("TestA"), nullptr);
    EXPECT_TRUE(VisibleLabels().empty());
}

TEST_F(SceneManagerQueue, HideSplashFadesTheImageThenDeactivatesItsParent) {
    engine::Image& splash = *manager().loadingScreen;
    engine::GameObject& holder = splash.transform().parent()->gameObject();
    manager().HideSplash();
    // The fade lasts twelve frames: after eleven the image still has some alpha and its parent is
    // active, and the twelfth clears the one and deactivates the other.
    Step(11);
    EXPECT_GT(splash.color.a, 0.f);
    EXPECT_TRUE(holder.activeSelf());
    Step();
    EXPECT_FLOAT_EQ(splash.color.a, 0.f);
    EXPECT_FALSE(holder.activeSelf());
    manager().HideSplash();
    Step(20);
    EXPECT_FALSE(holder.activeSelf()) << "a splash already gone stays gone";
}

// --- Back key --------------------------------------------------------------------------------------

class SceneManagerBackKey : public SceneFlowTest {
protected:
    void SetUp() override { MakeManager(); }
    // Returns only the Back calls made during one press. The key is released and another frame run
    // before returning, so that the next call counts as a new press and not as the same key still
    // held.
    Strings PressBack() {
        journal.clear();
        PressKey(engine::Key::Escape);
        Step();
        engine::Input::KeyUp(engine::Key::Escape);
        Step();
        Strings backs;
        for (const auto& line : journal)
            if (line.ends_with(".Back")) backs.push_back(line);
        return backs;
    }
};

TEST_F(SceneManagerBackKey, GoesToTheTopmostViewOnly) {
    EXPECT_TRUE(PressBack().empty()) << "nothing visible";
    manager().OpenScene(SceneA, {}, SceneOpenType::Additive);
    manager().OpenScene(SceneB, {}, SceneOpenType::Additive);
    SettleQueue();
    EXPECT_EQ(PressBack(), Strings{"B.Back"});
    manager().OpenPopup(PopupA, {});
    SettleQueue();
    EXPECT_EQ(PressBack(), Strings{"P1.Back"});
}

TEST_F(SceneManagerBackKey, IsHandledWhileARequestRuns) {
    RegisterScene("TestB", "B", {.hold = true});
    manager().OpenScene(SceneA, {}, SceneOpenType::Additive);
    manager().OpenScene(SceneB, {}, SceneOpenType::Additive);
    // A needs two frames, and B's load and show two more. The extra steps make sure B is visible,
    // but its held animation keeps the request running. Back input therefore must not depend on
    // the queue being idle.
    SettleQueue(3);
    Step(3);
    ASSERT_FALSE(manager().IsIdle());
    EXPECT_EQ(PressBack(), Strings{"B.Back"});
}

}  // namespace
