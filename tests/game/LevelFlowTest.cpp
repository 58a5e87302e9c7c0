// The level flow in a minimal gameplay scene loaded through the scene manager: the designer's level
// goes into the profile, the level file is built under the gameplay view, the HUD shows the number,
// and the result panels pause the game and queue one reload. Also the level loader's object tree.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/Implementation.h"
#include "content/CampaignLevels.h"
#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelNumbering.h"
#include "content/levels/LevelPixel.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelProp.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWeaponPad.h"
#include "content/levels/generator/GeneratedLevels.h"
#include "content/levels/generator/ILevelProver.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshObstacle.h"
#include "engine/ParticleSystem.h"
#include "engine/Primitive.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/SphereCollider.h"
#include "engine/Text.h"
#include "game/level/FinishGate.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/UIController.h"
#include "services/Profile.h"
#include "tests/scenes/SceneFlowFixture.h"
#include "tests/support/HeroStandIn.h"

namespace {

using State = GameManager::GameState;

/// Every object under `root` (itself included) whose tag is `tag`, inactive ones too.
int CountTagged(const engine::GameObject& root, const std::string& tag) {
    // The root counts itself first and each child then does the same, so an untagged root with two
    // tagged children, one holding a third, gives 3.
    int count = root.CompareTag(tag) ? 1 : 0;
    for (int i = 0; i < root.transform().childCount(); ++i)
        count += CountTagged(root.transform().GetChild(i).gameObject(), tag);
    return count;
}

// Hands back null when no child has the name, which lets a test assert that something is absent,
// as the coping test does for walls that aren't drawn. Callers that expect the child must check
// before they dereference.
engine::GameObject* ChildNamed(const engine::GameObject& parent, std::string_view name) {
    auto* child = parent.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

// Fixture for tests that need a running scene. BuildGameplay reads levelPlay, levels and
// withoutSource when the scene is built, so a test sets them before Play. They stay set
// afterwards, which is why a reload sees the same designer's level.
class LevelFlowTest : public sceneflow::SceneFlowTest {
protected:
    // Registers the builder under the scene's name, so a first load and a later reload both run
    // BuildGameplay. The lambda holds this, which ties the registered builder to the life of the
    // fixture.
    LevelFlowTest() {
        MakeManager();
        engine::SceneLoader::Register("Gameplay", [this](engine::Scene&) { BuildGameplay(); });
    }

    /// The gameplay scene as its builder lays it out: the view at the root, the level flow and the HUD
    /// with its label and two hidden panels under it.
    void BuildGameplay() {
        // Counts builds rather than keeping a flag: a test takes the number before an action and
        // compares the difference, so it can tell one reload from two.
        ++gameplayBuilds;
        auto& view = engine::GameObject::Create("Gameplay");
        view.AddComponent<Gameplay>();

        auto& hud = engine::RectTransform::Create("HUD", &view.transform()).gameObject();
        hud.AddComponent<engine::Canvas>();
        auto& ui = hud.AddComponent<UIController>();
        auto& label = engine::RectTransform::Create("LevelText", &hud.transform()).gameObject();
        ui.levelText = label.AddComponent<engine::Text>();
        ui.levelCompletedPopup = &MakePanel<LevelCompleted>(hud, ui, "LevelCompleted");
        ui.levelFailedPopup = &MakePanel<LevelFailedPopup>(hud, ui, "LevelFailed");

        auto& flowObject = engine::GameObject::Create("GameManager");
        flowObject.transform().SetParent(&view.transform(), false);
        auto& flow = flowObject.AddComponent<GameManager>();
        // The component exists before its fields are filled, so the flow can act on these values
        // only once AddComponent has returned. Its first frames come from the steps in Play.
        flow.levelPlay = levelPlay;
        // withoutSource wins over levels: with it set the flow gets null even while levels still
        // points at a source. Otherwise a test's own source is taken, and the campaign's when
        // there is none.
        flow.levels = withoutSource ? nullptr : levels ? levels : &CampaignLevels::Current();
        flow.uiController = ui;
        flow.player = flowObject.AddComponent<testsupport::HeroStandIn>();
    }

    // Works for any component with a playButton and a uiController. The button's object must be
    // called "Play", because the outcome test finds it by that name. The panel is hidden last,
    // after both references are in place.
    template <class Panel>
    Panel& MakePanel(engine::GameObject& hud, UIController& ui, const std::string& name) {
        auto& object = engine::RectTransform::Create(name, &hud.transform()).gameObject();
        auto& button = engine::RectTransform::Create("Play", &object.transform()).gameObject();
        auto& panel = object.AddComponent<Panel>();
        panel.playButton = button.AddComponent<engine::Button>();
        panel.uiController = ui;
        object.SetActive(false);
        return panel;
    }

    /// Loads the gameplay scene over a profile at `profileLevel` and runs its first frames.
    void Play(int designerLevel, int profileLevel) {
        // Both values must be in place before the scene opens: the builder copies levelPlay into
        // the flow, and the flow then writes its choice over the profile. Settling the queue
        // completes the load before the two frames run.
        Kembra::Profile::Instance()->SetLevel(profileLevel);
        levelPlay = designerLevel;
        manager().OpenScene(Kembra::SceneID::Gameplay);
        SettleQueue();
        Step(2);
    }

    // Dereferences the current instance without a check, so a gameplay scene must be loaded. Tests
    // that reload assert on Instance() before they come here. The result belongs to the scene
    // loaded now and must not be kept across a reload.
    GameManager& flow() { return *GameManager::Instance(); }
    UIController& ui() { return *flow().uiController; }
    int ProfileLevel() { return Kembra::Profile::Instance()->Level(); }
    std::string Label() { return ui().levelText->text; }

    int levelPlay = 1;
    /// Where the flow's levels come from; null: the campaign's.
    LevelSource* levels = nullptr;
    // Overrides levels, so a test can take the source away without clearing that pointer.
    bool withoutSource = false;
    int gameplayBuilds = 0;
    /// Deaths the level flow of the scene loaded last asked of its hero.
    int deaths() { return flow().player.As<testsupport::HeroStandIn>()->deaths; }
};

// One load and what it must leave behind. In the cases below profileBefore differs from
// profileAfter, so a flow that left the profile alone would fail.
struct LoadCase {
    int levelPlay;
    int profileBefore;
    int profileAfter;
    /// Name of the level instance: the file that was built.
    std::string built;
    // HUD text, written with a space ("Level 3"), while the instance name above has none
    // ("Level3").
    std::string label;
};

/// Passes every level: the flow's choice of level is under test, not the proof (GeneratedLevelsTest).
class PassingProver : public ILevelProver {
public:
    // Ignores both arguments and sets nothing but proven; the other fields of the verdict keep
    // their defaults.
    LevelVerdict Prove(const LevelDescription&, int) override {
        LevelVerdict verdict;
        verdict.proven = true;
        return verdict;
    }
};

TEST_F(LevelFlowTest, DesignerLevelGoesIntoProfileAndPicksTheLevelFile) {
    // Declared before the scoped registration so that it is destroyed after it. The worker may
    // also still be using it, which is why the test ends by waiting for the generated levels.
    PassingProver prover;
    const Kembra::Implementation<ILevelProver>::Scoped proving(prover);
    // Whatever the number of level files: a level added to the campaign must not break this test.
    const int shipped = LevelNumbering::ShippedCount();
    // The first case needs a third level file. From 3 files on, the two generated cases are also
    // different numbers: 3 files give levels 5 and 6.
    ASSERT_GE(shipped, 3);
    // Numbers below 1 become level 1 whatever the profile held, so 0 over a profile at 7 gives 1,
    // not 7. With 10 shipped files the last two cases would ask for levels 12 and 20 and expect
    // those very numbers in the name and the label.
    const std::vector<LoadCase> cases = {
        {3, 7, 3, "Level3", "Level 3"},
        {0, 7, 1, "Level1", "Level 1"},
        {-4, 2, 1, "Level1", "Level 1"},
        // Past the last file, level n plays generated level n.
        {shipped + 2, 1, shipped + 2, "Level" + std::to_string(shipped + 2), "Level " + std::to_string(shipped + 2)},
        {2 * shipped, 1, 2 * shipped, "Level" + std::to_string(2 * shipped), "Level " + std::to_string(2 * shipped)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("levelPlay " + std::to_string(c.levelPlay));
        Play(c.levelPlay, c.profileBefore);
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(ProfileLevel(), c.profileAfter);
        ASSERT_TRUE(flow().levelInstance);
        EXPECT_EQ(flow().levelInstance->name(), c.built);
        EXPECT_EQ(flow().levelInstance->transform().parent(), &Gameplay::Instance()->transform());
        // The singleton must be the controller of the level just built, not one left from the
        // previous case.
        EXPECT_EQ(LevelController::Instance(), flow().levelInstance->GetComponent<LevelController>());
        EXPECT_EQ(Label(), c.label);
        EXPECT_TRUE(engine::NavMesh::IsBuilt());
        // The sum is 0 only if both counts are, so a load that falls back with a mere warning
        // fails here too.
        EXPECT_EQ(log.Count(engine::Log::Level::Warning) + log.Count(engine::Log::Level::Error), 0);
        // Closes the scene and runs the queue and a frame, so that the next case opens a fresh
        // scene instead of meeting this one.
        manager().CloseScene(Kembra::SceneID::Gameplay);
        SettleQueue();
        Step();
    }
    // The worker makes the level after each generated one; it is done before the prover goes.
    GeneratedLevels::Current().Wait();
}

// Time alone must not start play: a second of frames leaves the state as it was, and the explicit
// SetGameState call is what changes it.
TEST_F(LevelFlowTest, StaysLoadingUntilPlayStarts) {
    Play(2, 1);
    EXPECT_EQ(flow().gameState, State::S0Loading);
    StepSeconds(1.0);
    EXPECT_EQ(flow().gameState, State::S0Loading);
    flow().SetGameState(State::S1Playing);
    EXPECT_EQ(flow().gameState, State::S1Playing);
}

// Expected results for a run that starts at designer's level 2: completing raises the profile to 3
// with no death, failing leaves it at 2 and asks the hero for one death.
struct OutcomeCase {
    const char* name;
    bool completed;
    int profileAfter;
    int deaths;
};

TEST_F(LevelFlowTest, EachOutcomePausesShowsItsPanelAndItsButtonQueuesOneReload) {
    const std::vector<OutcomeCase> cases = {
        {"completed", true, 3, 0},
        {"failed", false, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile's 9 is overwritten by the designer's 2 during the load, so the numbers
        // checked below count from 2.
        Play(2, 9);
        const int builds = gameplayBuilds;
        if (c.completed)
            flow().LevelCompleted();
        else
            flow().LevelFailed();
        EXPECT_EQ(ProfileLevel(), c.profileAfter);
        EXPECT_EQ(flow().gameState, State::S2GamePause);
        EXPECT_EQ(deaths(), c.deaths);
        // The label still shows the level just played, even in the completed case, where the
        // profile already holds 3.
        EXPECT_EQ(Label(), "Level 2");

        // The two popups are different classes, so both branches are cast to their shared base to
        // give the conditional a single type. The same checks then serve either outcome.
        engine::Behaviour* panel = c.completed ? static_cast<engine::Behaviour*>(ui().levelCompletedPopup.Get())
                                               : static_cast<engine::Behaviour*>(ui().levelFailedPopup.Get());
        engine::Behaviour* other = c.completed ? static_cast<engine::Behaviour*>(ui().levelFailedPopup.Get())
                                               : static_cast<engine::Behaviour*>(ui().levelCompletedPopup.Get());
        EXPECT_TRUE(panel->gameObject().activeSelf());
        EXPECT_FALSE(other->gameObject().activeSelf());

        auto* button = panel->gameObject().transform().Find("Play")->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // Compared as a difference, so the check holds whatever the queue already contains: one
        // click must add exactly one entry.
        const int queuedBefore = manager().QueuedCount();
        button->onClick.Invoke();
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_EQ(manager().QueuedCount(), queuedBefore + 1);

        // Taken before the queue runs. Once the reload is done this reference must be empty, which
        // shows that the old flow was destroyed and that the instance found next is a new one.
        const engine::Ref<GameManager> before(GameManager::Instance());
        SettleQueue();
        Step(2);
        EXPECT_EQ(gameplayBuilds, builds + 1);
        EXPECT_TRUE(before.IsNone());
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(ProfileLevel(), 2);  // the reload starts again from the designer's level
        EXPECT_EQ(flow().gameState, State::S0Loading);
        manager().CloseScene(Kembra::SceneID::Gameplay);
        SettleQueue();
        Step();
    }
}

// Completing a level adds one to the profile. From the largest int less one that reaches the
// largest int; from the largest int one more would overflow, so the number has to stay where it
// is.
TEST_F(LevelFlowTest, CompletingTheLargestLevelNumberKeepsIt) {
    constexpr int Largest = std::numeric_limits<int>::max();
    for (const int level : {Largest - 1, Largest}) {
        SCOPED_TRACE(level);
        Play(level, 1);
        // Here the expected name comes from wrapping round the level files, unlike the first test,
        // which puts a passing prover in scope and expects generated numbers. With a 32-bit int
        // and 12 files, 2147483647 wraps to 7 and the number before it to 6.
        EXPECT_EQ(flow().levelInstance->name(), "Level" + std::to_string(LevelNumbering::FileNumber(level, 12)));
        flow().LevelCompleted();
        EXPECT_EQ(ProfileLevel(), Largest);
        manager().CloseScene(Kembra::SceneID::Gameplay);
        SettleQueue();
        Step();
    }
}

/// Builds a bare level for each number the flow asks for, and keeps the numbers.
class RecordingSource : public LevelSource {
public:
    // Records the number before building, then returns a root that carries a LevelController, as a
    // built level does. The number also goes into the object's name, so a test can match the
    // instance to the request.
    engine::GameObject* Place(int number, engine::Transform* parent) override {
        asked.push_back(number);
        auto& root = engine::GameObject::Create("Asked" + std::to_string(number));
        root.transform().SetParent(parent, false);
        root.AddComponent<LevelController>();
        return &root;
    }
    // Holds requests in call order, with repeats, so comparing it with a one-element vector
    // catches a second request as well as a wrong number.
    std::vector<int> asked;
};

TEST_F(LevelFlowTest, AsksItsSourceForTheProfilesLevelByNumberOnce) {
    constexpr int Largest = std::numeric_limits<int>::max();
    RecordingSource source;
    // The fixture borrows this pointer and each scene built with it copies it into the flow, so
    // the source has to outlive those scenes.
    levels = &source;
    struct Case {
        int levelPlay, asked;
    };
    // Covers a plain number, two that are raised to 1, and the largest int, which must reach the
    // source unchanged and unwrapped.
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{Largest, Largest}}) {
        SCOPED_TRACE(c.levelPlay);
        // Without this the second case would compare {3, 1} with {1}.
        source.asked.clear();
        Play(c.levelPlay, 7);
        EXPECT_EQ(source.asked, std::vector<int>{c.asked});
        ASSERT_TRUE(flow().levelInstance);
        EXPECT_EQ(flow().levelInstance->name(), "Asked" + std::to_string(c.asked));
        EXPECT_EQ(flow().levelInstance->transform().parent(), &Gameplay::Instance()->transform());
        manager().CloseScene(Kembra::SceneID::Gameplay);
        SettleQueue();
        Step();
    }
    // Without a source the flow places nothing and says why, once.
    withoutSource = true;
    Play(2, 1);
    EXPECT_FALSE(flow().levelInstance);
    // The count is 1 after the load and two frames, so the message must not repeat from frame to
    // frame. It names level 2, the designer's number, not the 1 the profile held.
    EXPECT_EQ(log.Count("GameManager: no level source; level 2 is not loaded"), 1);
    EXPECT_EQ(flow().gameState, State::S0Loading);
}

// With no node assigned the position is zero. Once one is assigned the position is read from it on
// request: the last move, from z 3 to z 4, shows at once with no frame in between.
TEST_F(LevelFlowTest, StackPixelPositionFollowsItsNode) {
    Play(1, 1);
    EXPECT_EQ(flow().StackPixelPosition(), engine::Vec3(0.f));
    auto& node = engine::GameObject::Create("StackPoint");
    flow().stackPixel = node.transform();
    node.transform().SetPosition(engine::Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(flow().StackPixelPosition(), engine::Vec3(1.f, 2.f, 3.f));
    Step();
    node.transform().SetPosition(engine::Vec3(1.f, 2.f, 4.f));
    EXPECT_EQ(flow().StackPixelPosition(), engine::Vec3(1.f, 2.f, 4.f));
}

TEST(LevelNumberingTest, NumbersPastTheLastFileWrapAround) {
    struct Case {
        int level, count, file;
    };
    // The results agree with (level - 1) mod count + 1: for level 7 of 3, 6 mod 3 is 0, giving
    // file 1; for level 9 of 3, 8 mod 3 is 2, giving file 3. A count of 0 has nothing to wrap
    // round, so level 5 stays 5.
    for (const Case c : {Case{1, 3, 1}, Case{3, 3, 3}, Case{4, 3, 1}, Case{7, 3, 1}, Case{9, 3, 3}, Case{5, 0, 5}})
        EXPECT_EQ(LevelNumbering::FileNumber(c.level, c.count), c.file) << c.level << " of " << c.count;
}

class LevelBuilderTest : public testsupport::EngineTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A missing file is
    // therefore reported and parsing goes on with empty text. The level is returned by value, so
    // each test may change its copy.
    LevelDescription Load(int number) {
        const auto text = engine::Resources::LoadText("Levels/Level" + std::to_string(number));
        EXPECT_TRUE(text.has_value());
        const LevelFile file = LevelFile::Parse(text.value_or(""), "Level.json");
        EXPECT_TRUE(file.ok());
        return file.level();
    }
};

TEST_F(LevelBuilderTest, TreeHasTheTagsAndGroupsTheGuidePromises) {
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("Level" + std::to_string(number));
        LevelDescription level = Load(number);
        // The shipped levels have no edge or fence; one of each shows their tags.
        const LevelBox edge{engine::Vec3(0.f, 1.f, -1.f), engine::Vec3(4.f, 2.f, 0.5f), 0.f};
        const LevelElements& elements = level.elements;
        // A mutable reference into the same level that elements views as const. The two walls
        // pushed below therefore reach Build and also enter the expected counts; pushing them
        // after Build would make the two disagree.
        std::vector<LevelWall>& walls = level.elements.Of<LevelWall>();
        walls.push_back(LevelWall{"edge", edge, engine::Color(1.f), false, false});
        walls.push_back(LevelWall{"fence", edge, engine::Color(1.f), true, true});
        // A group counts as the pixels it expands to: three single pixels and one group of four
        // must give seven tagged objects.
        int pixels = static_cast<int>(elements.Of<LevelPixel>().size());
        for (const auto& group : elements.Of<LevelPixelGroup>()) pixels += group.Count();
        const auto count = [](const auto& list) { return static_cast<int>(list.size()); };

        engine::GameObject& root = LevelBuilder::Build(level, nullptr, "Level");
        auto* controller = root.GetComponent<LevelController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(CountTagged(root, "pixel"), pixels);
        EXPECT_EQ(CountTagged(root, "van"), count(elements.Of<LevelBridge>()));
        EXPECT_EQ(CountTagged(root, "items"), count(elements.Of<LevelWeaponPad>()));
        EXPECT_EQ(CountTagged(root, "Finish"), 1);
        // Enemies and bosses share one tag, so it is their sum that has to match.
        EXPECT_EQ(CountTagged(root, "enemies"), count(elements.Of<LevelEnemy>()) + count(elements.Of<LevelBoss>()));
        int invisible = 0, passable = 0;
        for (const auto& wall : walls) {
            invisible += wall.visible ? 0 : 1;
            passable += wall.passable ? 1 : 0;
        }
        // A solid prop's block is tagged "passable" and baked, like a fence.
        int solidProps = 0;
        for (const auto& prop : elements.Of<LevelProp>()) solidProps += prop.solid ? 1 : 0;
        // Fences and solid props share the "passable" tag, so both go into the expected number.
        passable += solidProps;
        EXPECT_EQ(CountTagged(root, "prop"), count(elements.Of<LevelProp>()));
        EXPECT_EQ(CountTagged(root, "invisible"), invisible);
        EXPECT_EQ(CountTagged(root, "passable"), passable);
        int navigationStatic = 0;
        for (const auto* shape : root.GetComponentsInChildren<engine::Primitive>(true))
            navigationStatic += shape->navigationStatic ? 1 : 0;
        // What the bake takes in: grounds, walls whether drawn or not, bridges and solid props,
        // one shape for each. Two grounds, three walls, a bridge and a solid prop would make
        // seven. A decorative shape marked by mistake breaks the equality.
        EXPECT_EQ(navigationStatic,
                  count(elements.Of<LevelGround>()) + count(walls) + count(elements.Of<LevelBridge>()) + solidProps);
        // Compares two truth values: the controller's bridge reference is empty exactly when the
        // level has no bridge.
        EXPECT_EQ(controller->bridge.IsNone(), elements.Of<LevelBridge>().empty());

        ASSERT_TRUE(controller->enemies && controller->boss);
        EXPECT_EQ(controller->enemiesTransform->childCount(), count(elements.Of<LevelEnemy>()));
        EXPECT_EQ(controller->bossTransform->childCount(), count(elements.Of<LevelBoss>()));
        // Both groups start inactive and are switched on by BakeNavMesh, as the checks after the
        // bake show. Code that needs active enemies has to run after it.
        EXPECT_FALSE(controller->enemies->activeSelf());
        EXPECT_FALSE(controller->boss->activeSelf());

        ASSERT_NE(ChildNamed(root, "HeroStart"), nullptr);
        EXPECT_EQ(ChildNamed(root, "HeroStart")->transform().position(), level.hero.position);
        auto* finish = ChildNamed(root, "Finish");
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(finish->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(finish->GetComponent<engine::BoxCollider>()->isTrigger);

        controller->BakeNavMesh();
        EXPECT_TRUE(engine::NavMesh::IsBuilt());
        EXPECT_TRUE(controller->enemies->activeSelf());
        EXPECT_TRUE(controller->boss->activeSelf());
        // The tree was built without a parent, so the test removes it itself; otherwise the next
        // number's level would stand beside it.
        engine::GameObject::Destroy(&root);
        Step();
    }
}

TEST_F(LevelBuilderTest, AnEnemysSpeedIsItsAgentsTopSpeed) {
    LevelDescription level = Load(3);
    ASSERT_FALSE(level.elements.Of<LevelEnemy>().empty());
    // front() and GetChild(0) below need at least one enemy and one boss.
    ASSERT_FALSE(level.elements.Of<LevelBoss>().empty());
    // Changes the first enemy alone, so the boss shows the speed of a figure left as loaded. Both
    // 4.25 and 3.5 are exact as floats, which allows EXPECT_EQ.
    level.elements.Of<LevelEnemy>().front().speed = 4.25f;
    engine::GameObject& root = LevelBuilder::Build(level, nullptr, "Level3");
    auto* controller = root.GetComponent<LevelController>();
    ASSERT_NE(controller, nullptr);
    const auto speedOf = [](engine::Transform& group) {
        return group.GetChild(0).gameObject().GetComponent<engine::NavMeshAgent>()->speed;
    };
    EXPECT_EQ(speedOf(*controller->enemiesTransform), 4.25f);
    EXPECT_EQ(speedOf(*controller->bossTransform), 3.5f) << "the enemy template's own speed by default";
}

// A level reads as a place: tiled ground, walls with a lighter coping, and water all round that reaches
// well past the ground and lies below its top; none of it is anything the play or the bake could meet.
TEST_F(LevelBuilderTest, TheTrackStandsInWaterWithTiledGroundAndCopedWalls) {
    LevelDescription level = Load(4);
    std::vector<LevelWall>& walls = level.elements.Of<LevelWall>();
    // Adds a wall that isn't drawn, so the coping check below meets the case where no cap may
    // exist.
    walls.push_back(LevelWall{"edge", LevelBox{engine::Vec3(0.f, 1.f, -1.f), engine::Vec3(4.f, 2.f, 0.5f), 0.f},
                              engine::Color(1.f), false, false});
    engine::GameObject& root = LevelBuilder::Build(level, nullptr, "Level4");

    engine::GameObject* scenery = ChildNamed(root, "Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->GetComponentsInChildren<engine::Collider>().empty());
    engine::GameObject* water = ChildNamed(*scenery, "Water");
    ASSERT_NE(water, nullptr);
    const auto* surface = water->GetComponent<engine::Primitive>();
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->navigationStatic);
    const engine::Vec3 centre = water->transform().position();
    // A position is the box's centre, so the top lies half the height above it: centre -2 and
    // height 1 give -1.5.
    const float top = centre.y + 0.5f * surface->size.y;
    for (const LevelGround& ground : level.elements.Of<LevelGround>()) {
        SCOPED_TRACE(ground.id);
        EXPECT_LT(top, ground.box.position.y + 0.5f * ground.box.size.y) << "below the ground's top";
        for (const float dx : {-1.f, 1.f})
            for (const float dz : {-1.f, 1.f}) {
                // The signs pick one of the four corners, component by component. A ground at (0,
                // 0, 10) of size (8, 1, 40) with dx = dz = 1 gives (4, 0, 30).
                const engine::Vec3 corner = ground.box.position + 0.5f * engine::Vec3(dx, 0.f, dz) * ground.box.size;
                // Demands 50 units of water beyond the corner: a corner 4 units from the water's
                // centre needs a half width above 54, so a width above 108.
                EXPECT_LT(std::abs(corner.x - centre.x) + 50.f, 0.5f * surface->size.x) << "and far past it";
                EXPECT_LT(std::abs(corner.z - centre.z) + 50.f, 0.5f * surface->size.z);
            }
        const auto* tiles = ChildNamed(root, ground.id)->GetComponent<engine::Primitive>();
        EXPECT_GT(tiles->tileSize, 0.f);
    }
    for (const LevelWall& wall : walls) {
        SCOPED_TRACE(wall.id);
        engine::GameObject* built = ChildNamed(root, wall.id);
        ASSERT_NE(built, nullptr);
        engine::GameObject* cap = ChildNamed(*built, "cap");
        ASSERT_EQ(cap != nullptr, wall.visible) << "a coping on every wall that is drawn";
        if (!cap) continue;
        const auto* coping = cap->GetComponent<engine::Primitive>();
        // Lighter is judged by the sum of the channels: a wall of (0.4, 0.5, 0.6) needs a cap
        // above 1.5. The white wall added above is skipped before this, as it has no cap.
        EXPECT_GT(coping->color.r + coping->color.g + coping->color.b, wall.color.r + wall.color.g + wall.color.b);
        EXPECT_EQ(cap->GetComponent<engine::Collider>(), nullptr);
        EXPECT_FALSE(coping->navigationStatic);
    }
}

// The finish reads as one: a gate of posts and a chequered beam over a chequered strip, none of which
// the play sees; its confetti bursts once, when the hero crosses, and not for anything else.
TEST_F(LevelBuilderTest, TheFinishIsAGateWhoseConfettiBurstsOnceWhenTheHeroCrosses) {
    const LevelDescription level = Load(1);
    engine::GameObject& root = LevelBuilder::Build(level, nullptr, "Level1");
    engine::GameObject* finish = ChildNamed(root, "Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->GetComponent<engine::Primitive>(), nullptr) << "the volume itself is not drawn";
    engine::GameObject* gate = ChildNamed(*finish, "Gate");
    ASSERT_NE(gate, nullptr);
    const auto shapes = gate->GetComponentsInChildren<engine::Primitive>();
    EXPECT_GT(shapes.size(), 20u) << "posts, stripes, the beam's squares and the strip";
    EXPECT_TRUE(gate->GetComponentsInChildren<engine::Collider>().empty());
    int chequered = 0;
    for (const engine::Primitive* shape : shapes) {
        EXPECT_FALSE(shape->navigationStatic);
        // The conditional applies to the whole conjunction, so a shape counts only if it is tiled
        // and its tiles contrast strongly; plain squares that form a pattern together are not
        // counted.
        chequered += shape->tileSize > 0.f && shape->tileContrast > 0.5f ? 1 : 0;
    }
    EXPECT_EQ(chequered, 1) << "the strip on the ground";
    auto* gateKeeper = finish->GetComponent<FinishGate>();
    ASSERT_NE(gateKeeper, nullptr);
    // Without a burst, comparing the number playing with the size of the list would pass as 0 ==
    // 0.
    ASSERT_FALSE(gateKeeper->bursts.empty());
    const auto playing = [&] {
        int count = 0;
        for (const auto& burst : gateKeeper->bursts) count += burst->isPlaying() ? 1 : 0;
        return count;
    };
    Step(3);
    EXPECT_EQ(playing(), 0) << "nothing before the hero comes";

    auto& stranger = engine::GameObject::Create("Enemy");
    // Same collider radius as the hero's, placed inside the finish volume, but without the
    // "Player" tag.
    stranger.AddComponent<engine::SphereCollider>(0.5f);
    stranger.transform().SetPosition(level.finish.position);
    Step(2);
    EXPECT_EQ(playing(), 0) << "only the hero sets it off";

    auto& hero = engine::GameObject::Create("Player");
    hero.SetTag("Player");
    hero.AddComponent<engine::SphereCollider>(0.5f);
    // The hero first spends a frame 5 units short of the finish and is then moved into it, so the
    // trigger sees an entry from outside.
    hero.transform().SetPosition(level.finish.position - engine::Vec3(0.f, 0.f, 5.f));
    Step();
    hero.transform().SetPosition(level.finish.position);
    Step(2);
    EXPECT_TRUE(gateKeeper->crossed());
    EXPECT_EQ(playing(), static_cast<int>(gateKeeper->bursts.size()));
    std::size_t particles = 0;
    for (const auto& burst : gateKeeper->bursts) particles += burst->particles().size();
    EXPECT_GT(particles, 40u);

    StepSeconds(2.5);
    EXPECT_EQ(playing(), 0) << "a burst, not a fountain";
    // Leaves and enters again in the same way, so a gate that forgot it had been crossed would
    // burst a second time.
    hero.transform().SetPosition(level.finish.position - engine::Vec3(0.f, 0.f, 5.f));
    Step();
    hero.transform().SetPosition(level.finish.position);
    Step(2);
    EXPECT_EQ(playing(), 0) << "once a level";
}

TEST_F(LevelBuilderTest, BridgeGapOpensOnlyWhenTheBlockStopsCarving) {
    const LevelDescription level = Load(2);
    ASSERT_EQ(level.elements.Of<LevelBridge>().size(), 1u);
    engine::GameObject& root = LevelBuilder::Build(level, nullptr, "Level2");
    // The bake must come before the path queries, which run on the mesh it builds.
    root.GetComponent<LevelController>()->BakeNavMesh();
    Step();

    const engine::Vec3 start = level.hero.position;
    // Subtracting the finish's own height brings the point to y 0, and z is taken back by 2: a
    // finish at (0, 1, 60) gives (0, 0, 58).
    const engine::Vec3 farSide = level.finish.position - engine::Vec3(0.f, level.finish.position.y, 2.f);
    std::vector<engine::Vec3> corners;
    EXPECT_FALSE(engine::NavMesh::CalculatePath(start, farSide, corners));
    EXPECT_FALSE(corners.empty());  // the start is on the mesh: only the gap stops the path

    auto* bridge = root.GetComponent<LevelController>()->bridge.Get();
    ASSERT_NE(bridge, nullptr);
    auto* block = bridge->transform().Find("block");
    ASSERT_NE(block, nullptr);
    auto* obstacle = block->gameObject().GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->carving);
    // The mesh isn't baked again and both end points stay the same, so the path found after the
    // next frame can come only from the block no longer carving.
    obstacle->SetEnabled(false);
    Step();
    EXPECT_TRUE(engine::NavMesh::CalculatePath(start, farSide, corners));
}

}  // namespace
