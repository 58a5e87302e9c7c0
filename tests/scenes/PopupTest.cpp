/*
 * Checks how popups stack, cover each other, come back and animate under the scene manager, frame
 * by frame. Requests posted to the manager are queued and worked off as frames are stepped, and a
 * view's animation keeps its request open until it reports the end. The recording views write each
 * call into the journal and remember the frame of their latest AnimateIn and AnimateOut, which the
 * tests compare with the current frame count. Durations are therefore checked as frame counts, at
 * 1/60 s a frame unless a test sets its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "scenes/PopupFlyingAnimation.h"
#include "scenes/PopupPoppingAnimation.h"
#include "tests/scenes/SceneFlowFixture.h"

using namespace sceneflow;
using Kembra::PopupFlyingAnimation;
using Kembra::PopupPoppingAnimation;
using Kembra::SceneID;
using Kembra::SceneOpenType;
using Strings = std::vector<std::string>;

namespace {

// --- The popup stack and its shield ---------------------------------------------------------------

class PopupStack : public SceneFlowTest {
protected:
    void SetUp() override { MakeManager(); }
    // The popup must be loaded: View gives nullptr for one that is not, and this dereferences it.
    bool Active(SceneID id) { return View<RecordingPopup>(id)->gameObject().activeSelf(); }
};

TEST_F(PopupStack, ThreePopupsStackUnderOneShieldAndCloseInOrder) {
    // Replaces the registration made by the fixture's constructor, so that P1 goes to the pool
    // when closed while P2 and P3 are destroyed.
    RegisterPopup("PopupA", "P1", {.alive = true});
    manager().OpenScene(SceneA, {}, SceneOpenType::Additive);
    SettleQueue();
    manager().OpenPopup(PopupA, 1);
    Step();
    EXPECT_TRUE(shield().gameObject().activeSelf()) << "the first popup brings the shield up while it loads";
    // Posted while the first popup is still on its way, so these two wait in the queue and run in
    // the order they were asked for.
    manager().OpenPopup(PopupB, 2);
    manager().OpenPopup(PopupC, 3);
    SettleQueue();
    EXPECT_EQ(PopupLabels(), (Strings{"P1", "P2", "P3"}));
    EXPECT_FALSE(Active(PopupA));
    EXPECT_FALSE(Active(PopupB));
    EXPECT_TRUE(Active(PopupC));
    // Covered popups are inactive but stay under the popup node; the pool is for closed ones.
    for (SceneID id : {PopupA, PopupB, PopupC})
        EXPECT_EQ(View<RecordingPopup>(id)->transform().parent(), manager().PopupNode());
    // Each newcomer is initialised after the popup below it has animated out, so two popups are
    // never seen moving at once. Init(null) stands for an empty argument.
    EXPECT_EQ(journal, (Strings{"A.Init(null)", "A.AnimateIn", "P1.Init(1)", "P1.AnimateIn", "P1.AnimateOut",
                                "P2.Init(2)", "P2.AnimateIn", "P2.AnimateOut", "P3.Init(3)", "P3.AnimateIn"}));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(shield().image->color.a, 0.8f);

    journal.clear();
    manager().ClosePopup();
    SettleQueue();
    EXPECT_EQ(journal, (Strings{"P3.AnimateOut", "P2.AnimateIn"})) << "shown again without a second Init";
    EXPECT_EQ(PopupLabels(), (Strings{"P1", "P2"}));
    EXPECT_TRUE(Active(PopupB));
    EXPECT_EQ(View<RecordingPopup>(PopupC), nullptr);

    journal.clear();
    // P1 is already hidden beneath P2, so it leaves the stack without a journal entry of its own.
    manager().ClosePopups();
    SettleQueue();
    EXPECT_EQ(journal, Strings{"P2.AnimateOut"}) << "only the top popup hides with its animation";
    EXPECT_TRUE(manager().VisiblePopups().empty());
    auto* p1 = View<RecordingPopup>(PopupA);
    ASSERT_NE(p1, nullptr) << "kept alive";
    EXPECT_EQ(p1->transform().parent(), manager().PoolNode());
    EXPECT_EQ(View<RecordingPopup>(PopupB), nullptr);
    EXPECT_EQ(VisibleLabels(), Strings{"A"}) << "scenes are not touched by popup requests";
    // The shield fades for 0.5 s, which is 30 frames: after 29 it is still up, and the next one
    // takes it to zero and switches it off.
    Step(29);
    EXPECT_TRUE(shield().gameObject().activeSelf());
    EXPECT_GT(shield().image->color.a, 0.f);
    Step();
    EXPECT_FLOAT_EQ(shield().image->color.a, 0.f);
    EXPECT_FALSE(shield().gameObject().activeSelf());
}

TEST_F(PopupStack, ClosingTheLastPopupFadesTheShieldWithItsHide) {
    manager().OpenPopup(PopupA, {});
    SettleQueue();
    StepSeconds(0.5);
    manager().ClosePopup();
    // The popup has no animation, so one frame removes it, while the shield has only begun to
    // fade.
    Step();
    EXPECT_TRUE(manager().VisiblePopups().empty());
    EXPECT_TRUE(shield().IsFading());
    Step(29);
    EXPECT_TRUE(shield().gameObject().activeSelf());
    Step();
    EXPECT_FALSE(shield().gameObject().activeSelf()) << "0.5 s after the close began";
}

TEST_F(PopupStack, ReopeningACoveredPopupMovesItToTheTop) {
    manager().OpenPopup(PopupA, 1);
    manager().OpenPopup(PopupB, 2);
    manager().OpenPopup(PopupC, 3);
    SettleQueue();
    journal.clear();
    // The covered popup is moved rather than loaded again: it gets the new argument through a
    // second Init, but its scene is built once. P1, P2, P3 becomes P2, P3, P1.
    manager().OpenPopup(PopupA, 4);
    SettleQueue();
    EXPECT_EQ(PopupLabels(), (Strings{"P2", "P3", "P1"}));
    EXPECT_EQ(journal, (Strings{"P3.AnimateOut", "P1.Init(4)", "P1.AnimateIn"}));
    EXPECT_TRUE(Active(PopupA));
    EXPECT_FALSE(Active(PopupB));
    EXPECT_FALSE(Active(PopupC));
    EXPECT_EQ(ChildNames(*manager().PopupNode()), (Strings{"PopupB", "PopupC", "PopupA"}));
    EXPECT_EQ(builds["P1"], 1);

    journal.clear();
    // The popup now below the top returns, which is P3 and not P2, because the move changed the
    // order for good.
    manager().ClosePopup();
    SettleQueue();
    EXPECT_EQ(journal, (Strings{"P1.AnimateOut", "P3.AnimateIn"}));
    EXPECT_EQ(PopupLabels(), (Strings{"P2", "P3"}));
}

// The new argument is dropped: no Init(2) is written, and the request costs a single frame.
TEST_F(PopupStack, OpeningTheShowingTopPopupEndsAtOnce) {
    manager().OpenPopup(PopupA, 1);
    SettleQueue();
    journal.clear();
    manager().OpenPopup(PopupA, 2);
    EXPECT_EQ(SettleQueue(), 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(PopupLabels(), Strings{"P1"});
}

// --- Views without animation ---------------------------------------------------------------------

class ViewWithoutAnimation : public SceneFlowTest {
protected:
    void SetUp() override {
        // Kept alive so that the view can still be read after it was closed at the end of the
        // test.
        RegisterScene("TestA", "A", {.alive = true});
        MakeManager();
    }
};

TEST_F(ViewWithoutAnimation, ReportsWithinTheCallSoTheRequestEndsInItsFrame) {
    // The frame is fetched through a function because the view does not exist until its request
    // has been worked off.
    struct Case {
        const char* what;
        std::function<void()> post;
        std::function<long long()> animatedOn;
    };
    const std::vector<Case> cases{
        {"scene in", [this] { manager().OpenScene(SceneA, {}, SceneOpenType::Additive); },
         [this] { return View(SceneA)->animatedInOn; }},
        {"popup in", [this] { manager().OpenPopup(PopupA, {}); },
         [this] { return View<RecordingPopup>(PopupA)->animatedInOn; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.post();
        SettleQueue();
        // The queue settled in the very frame in which AnimateIn was called, so the report cost no
        // extra frame.
        EXPECT_EQ(c.animatedOn(), engine::Time::frameCount());
    }
    engine::Ref<RecordingScene> a = View(SceneA);
    manager().CloseScene();
    Step();
    EXPECT_TRUE(manager().IsIdle());
    EXPECT_EQ(a->animatedOutOn, engine::Time::frameCount());
}

// --- Popping animation ---------------------------------------------------------------------------

class PopupPopping : public SceneFlowTest {
protected:
    void SetUp() override {
        // The links go both ways: the popup needs its animation to play it, and the animation
        // needs the popup to report to. Being kept alive lets the scale be read after the hide.
        RegisterPopup("PopupA", "P1", {.alive = true, .decorate = [](engine::GameObject& object, Kembra::Popup& popup) {
                                           auto& pop = object.AddComponent<PopupPoppingAnimation>();
                                           pop.popup = popup;
                                           popup.animation = pop;
                                       }});
        MakeManager();
    }
    RecordingPopup& Popup() { return *View<RecordingPopup>(PopupA); }
    float Scale() { return Popup().transform().localScale().x; }
};

TEST_F(PopupPopping, InStartsAtZeroOvershootsAndReportsOnlyAtTheEnd) {
    manager().OpenPopup(PopupA, {});
    // Two frames bring the popup to the start of its animation, with no progress made yet.
    Step(2);
    ASSERT_NE(View<RecordingPopup>(PopupA), nullptr);
    EXPECT_EQ(Scale(), 0.f);
    const long long startedOn = Popup().animatedInOn;
    float highest = 0.f;
    // 0.3 s are 18 frames of 1/60 s, counted from the frame after the pop started.
    while (engine::Time::frameCount() < startedOn + 17) {
        Step();
        highest = std::max(highest, Scale());
        ASSERT_FALSE(manager().IsIdle()) << "frame " << engine::Time::frameCount() - startedOn;
    }
    EXPECT_GT(highest, 1.f);
    // The 18th frame after the start completes the 0.3 s; scale and report arrive together in it.
    Step();
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_TRUE(manager().IsIdle());
}

TEST_F(PopupPopping, OutSwellsFirstThenShrinksToNothingAndReports) {
    manager().OpenPopup(PopupA, {});
    SettleQueue();
    manager().ClosePopup();
    Step();
    const long long startedOn = Popup().animatedOutOn;
    engine::Ref<RecordingPopup> popup = View<RecordingPopup>(PopupA);
    // The frame that calls AnimateOut does not move the scale yet.
    EXPECT_EQ(Scale(), 1.f);
    Step();
    EXPECT_GT(Scale(), 1.f) << "the in-back curve grows slightly first";
    while (engine::Time::frameCount() < startedOn + 17) {
        Step();
        ASSERT_FALSE(manager().IsIdle());
    }
    // The loop stopped 17 frames after the start, so this is the 18th, where 0.3 s are complete.
    Step();
    EXPECT_TRUE(manager().IsIdle());
    EXPECT_EQ(popup->transform().localScale().x, 0.f);
}

TEST_F(PopupPopping, HonoursTheDesignersDuration) {
    // Registering again after the manager exists still works, because the scene is built when the
    // popup is opened.
    RegisterPopup("PopupA", "P1", {.decorate = [](engine::GameObject& object, Kembra::Popup& popup) {
                      auto& pop = object.AddComponent<PopupPoppingAnimation>();
                      pop.duration = 0.5f;
                      pop.popup = popup;
                      popup.animation = pop;
                  }});
    manager().OpenPopup(PopupA, {});
    Step(2);
    const long long startedOn = Popup().animatedInOn;
    SettleQueue();
    EXPECT_EQ(engine::Time::frameCount(), startedOn + 30) << "0.5 s are 30 frames";
}

// A pause screen stops game time; its popup and the shield behind it still show and hide on time.
TEST_F(PopupPopping, PopsAndTheShieldFadesWhileGameTimeIsPaused) {
    // Frames still go by, but scaled time stands still; an animation on game time would never
    // report, and SettleQueue would give up at its limit.
    engine::Time::SetTimeScale(0.f);
    manager().OpenPopup(PopupA, {});
    Step(2);
    const long long startedOn = Popup().animatedInOn;
    SettleQueue();
    EXPECT_EQ(engine::Time::frameCount(), startedOn + 18) << "0.3 s of real time";
    EXPECT_EQ(Scale(), 1.f);
    // The pop took 18 frames and the shield's fade needs 30, so a further 30 are enough to finish
    // it.
    Step(30);
    EXPECT_FLOAT_EQ(manager().popupShield->image->color.a, Kembra::SceneManager::PopupShieldOpacity);

    manager().ClosePopup();
    SettleQueue();
    Step(30);
    EXPECT_FALSE(manager().popupShield->gameObject().activeSelf());
}

// --- Flying animation ----------------------------------------------------------------------------

constexpr engine::Vec2 kFrom{0.f, -1500.f};
constexpr engine::Vec2 kTo{0.f, 40.f};

/// Puts a flying animation on the popup, moving a "Panel" child; `withTarget` false leaves it unset.
ViewSetup Flying(bool withTarget = true) {
    // The flag is captured by value, since this function runs later, when the popup's scene is
    // built.
    return {.decorate = [withTarget](engine::GameObject& object, Kembra::Popup& popup) {
        auto& panel = engine::RectTransform::Create("Panel", &object.transform());
        auto& fly = object.AddComponent<PopupFlyingAnimation>();
        fly.popup = popup;
        if (withTarget) fly.target = panel.transform();
        fly.from = kFrom;
        fly.to = kTo;
        // Starts switched off, because an enabled animation that has not flown yet pins its target
        // at from; the flight enables it.
        fly.SetEnabled(false);
        popup.animation = fly;
    }};
}

// There is no manager made in advance here: tests register their popup first, and one has to run a
// frame before the manager exists.
class PopupFlying : public SceneFlowTest {
protected:
    RecordingPopup& Popup() { return *View<RecordingPopup>(PopupA); }
    PopupFlyingAnimation& Fly() { return *Popup().gameObject().GetComponent<PopupFlyingAnimation>(); }
    engine::Vec2 Panel() {
        return Popup().transform().Find("Panel")->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    /// One frame of `seconds`; the first frame of a run fixes the smoothed frame time to it.
    void Frame(float seconds) { engine->Step(seconds); }
};

TEST_F(PopupFlying, InLeavesFromFastAndEndsOnTheFrameTheClockPassesItsDuration) {
    RegisterPopup("PopupA", "P1", Flying());
    MakeManager();
    manager().OpenPopup(PopupA, {});
    Step(2);
    ASSERT_NE(View<RecordingPopup>(PopupA), nullptr);
    EXPECT_TRUE(Fly().enabled());
    // The first frame's clock is 1/60 s: k = (1 - 1/30)^2, close to 1.
    const float k = (1.f - (1.f / 60.f) / 0.5f) * (1.f - (1.f / 60.f) / 0.5f);
    // With k = (29/30)^2, about 0.934, the panel should be at 40 - 0.934 * 1540, about -1399,
    // which also passes the -1350 limit below.
    EXPECT_NEAR(Panel().y, kTo.y + k * (kFrom.y - kTo.y), 0.5f);
    EXPECT_LT(Panel().y, kFrom.y * 0.9f);
    while (!manager().IsIdle()) {
        ASSERT_LT(Fly().Clock(), Fly().Duration() + 1e-6f);
        Step();
    }
    EXPECT_EQ(Panel(), kTo) << "the report comes in the frame the target reaches its place";
    // Compared exactly: whatever the last frame added, the clock comes to rest on the duration
    // itself.
    EXPECT_EQ(Fly().Clock(), 0.5f);
    EXPECT_FALSE(Fly().enabled());
}

TEST_F(PopupFlying, AClockExactlyAtItsStopFliesOneMoreFrame) {
    // Frames of 1/8 s add up to exactly 0.5 s after four frames.
    RegisterPopup("PopupA", "P1", Flying());
    Frame(0.125f);
    MakeManager();
    manager().OpenPopup(PopupA, {});
    Frame(0.125f);
    Frame(0.125f);
    ASSERT_NE(View<RecordingPopup>(PopupA), nullptr);
    const long long startedOn = Popup().animatedInOn;
    while (Fly().Clock() < 0.5f) Frame(0.125f);
    // The start frame already counts: the clock reads 0.125, 0.25, 0.375 and then 0.5 three frames
    // later.
    EXPECT_EQ(engine::Time::frameCount(), startedOn + 3) << "clock 0.5 after the start frame and three more";
    EXPECT_EQ(Panel(), kTo);
    EXPECT_FALSE(manager().IsIdle()) << "a clock equal to the duration does not end the flight";
    EXPECT_TRUE(Fly().enabled());
    Frame(0.125f);
    EXPECT_TRUE(manager().IsIdle());
    EXPECT_EQ(Fly().Clock(), 0.5f);
    EXPECT_EQ(Panel(), kTo);

    manager().ClosePopup();
    Frame(0.125f);
    const long long outOn = Popup().animatedOutOn;
    // The way out runs the same clock backwards: 0.375 in the start frame, then 0.25, 0.125 and 0
    // three frames later, with one more frame needed to end.
    EXPECT_EQ(Fly().Direction(), -1.f);
    while (Fly().Clock() > 0.f) Frame(0.125f);
    EXPECT_EQ(engine::Time::frameCount(), outOn + 3);
    EXPECT_FALSE(manager().IsIdle());
    Frame(0.125f);
    EXPECT_TRUE(manager().IsIdle()) << "the clock dropped below 0: the flight out is over";
    EXPECT_EQ(View<RecordingPopup>(PopupA), nullptr);
}

TEST_F(PopupFlying, OutStartsSlowlyAtToAndEndsExactlyAtFrom) {
    // Takes just the decorator from Flying and adds alive, since the panel and its clock are read
    // after the popup has closed.
    RegisterPopup("PopupA", "P1", {.alive = true, .decorate = Flying().decorate});
    MakeManager();
    manager().OpenPopup(PopupA, {});
    SettleQueue();
    manager().ClosePopup();
    Step();
    EXPECT_EQ(Fly().TargetTime(), 0.f);
    // One frame out, k is (1/30)^2, so the panel has moved 1540 / 900, about 1.7 units, within the
    // tolerance of 2.
    EXPECT_NEAR(Panel().y, kTo.y, 2.f) << "flying out starts slowly";
    float previous = Panel().y;
    float previousStep = 0.f;
    while (!manager().IsIdle()) {
        Step();
        // The panel moves down from 40 to -1500, so a positive step means progress; the small
        // tolerance below absorbs rounding.
        const float step = previous - Panel().y;
        EXPECT_GE(step, previousStep - 1e-3f) << "flying out speeds up towards from";
        previousStep = step;
        previous = Panel().y;
    }
    EXPECT_EQ(Panel(), kFrom);
    EXPECT_EQ(Fly().Clock(), 0.f);
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_EQ(Popup().transform().parent(), manager().PoolNode());
}

TEST_F(PopupFlying, EnabledBeforeItsFirstFlightHoldsTheTargetAtFrom) {
    MakeManager();
    auto& object = engine::RectTransform::Create("Loose").gameObject();
    auto& panel = engine::RectTransform::Create("Panel", &object.transform());
    // Neither from nor to, so finding the panel at from proves that the animation put it there.
    panel.anchoredPosition = {300.f, 300.f};
    auto& fly = object.AddComponent<PopupFlyingAnimation>();
    fly.target = panel.transform();
    fly.from = kFrom;
    fly.to = kTo;
    Step(10);
    EXPECT_EQ(panel.anchoredPosition, kFrom);
    // Without a direction the clock stays at 0, where k is 1, and that is exactly from.
    EXPECT_EQ(fly.Direction(), 0.f);
    EXPECT_EQ(fly.Clock(), 0.f);
    EXPECT_TRUE(fly.enabled()) << "the flight never ends";
}

// With nothing to move, the animation reports within the call, like a popup that has none.
TEST_F(PopupFlying, WithoutATargetShowsAndHidesAtOnce) {
    RegisterPopup("PopupA", "P1", Flying(false));
    MakeManager();
    manager().OpenPopup(PopupA, {});
    SettleQueue();
    EXPECT_EQ(Popup().animatedInOn, engine::Time::frameCount());
    manager().ClosePopup();
    EXPECT_EQ(SettleQueue(), 1);
}

// The two given coordinates become x and y of the local position, and z is 0.
TEST_F(PopupFlying, PlacesAnObjectWithoutRectangleByItsLocalPosition) {
    auto& node = engine::GameObject::Create("Plain");
    PopupFlyingAnimation::PlaceLocal(node.transform(), {3.f, 4.f});
    EXPECT_EQ(node.transform().localPosition(), (engine::Vec3{3.f, 4.f, 0.f}));
}

}  // namespace
