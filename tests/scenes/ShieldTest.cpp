/*
 * Measures the fades of the popup shield and the loading overlay by stepping whole frames and
 * reading alpha, active state and icon angle. Thirty steps make up the half-second fade, so checks
 * sit just before and exactly on the last frame. Show activates the object immediately, while Hide
 * deactivates it only when its fade is complete. A new Show or Hide replaces the fade in progress,
 * and most tests here interrupt or outlast one to prove it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/SceneFlowFixture.h"

using namespace sceneflow;

namespace {

class ShieldFade : public SceneFlowTest {
protected:
    void SetUp() override { MakeManager(); }
    float Alpha() { return shield().image->color.a; }
    bool Active() { return shield().gameObject().activeSelf(); }
};

TEST_F(ShieldFade, StartsClearBlackOnceItWakes) {
    // The colour is read after Show but before any step, so alpha is still 0 although the target
    // is 0.8.
    shield().Show(0.8f);
    const engine::Color colour = shield().image->color;
    EXPECT_EQ(colour, (engine::Color{0.f, 0.f, 0.f, 0.f}));
}

TEST_F(ShieldFade, ShowActivatesAtOnceAndReachesItsOpacityInHalfASecondThenCallsBack) {
    int calls = 0;
    shield().Show(0.8f, [&calls] { ++calls; });
    EXPECT_TRUE(Active());
    Step(29);
    EXPECT_LT(Alpha(), 0.8f);
    EXPECT_GT(Alpha(), 0.7f);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    EXPECT_EQ(calls, 1);
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Active());
}

TEST_F(ShieldFade, HideInterruptingAShowDropsItsCallbackAndFadesFromWhereItIs) {
    int calls = 0;
    shield().Show(0.8f, [&calls] { ++calls; });
    Step(12);
    const float reached = Alpha();
    ASSERT_GT(reached, 0.f);
    ASSERT_LT(reached, 0.8f);
    shield().Hide();
    float previous = reached;
    // Frames 1 to 29 must each be darker-to-clearer without a jump, and the thirtieth reaches zero
    // and deactivates. The hide takes its full half second even though it starts below 0.8.
    for (int frame = 1; frame < 30; ++frame) {
        Step();
        EXPECT_LT(Alpha(), previous) << "frame " << frame;
        EXPECT_TRUE(Active()) << "frame " << frame;
        previous = Alpha();
    }
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(Active());
    Step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(ShieldFade, ShowInterruptingAHideKeepsTheShieldUpAndFadesBackIn) {
    shield().Show(0.8f);
    Step(30);
    shield().Hide();
    Step(12);
    const float reached = Alpha();
    ASSERT_LT(reached, 0.8f);
    shield().Show(0.8f);
    Step();
    EXPECT_GT(Alpha(), reached);
    // The dropped hide had 18 of its 30 frames left. Sixty frames run well past that point, so a
    // leftover deactivation would be caught here.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_TRUE(Active()) << "the interrupted hide never deactivates it";
    }
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
}

class LoadingOverlay : public SceneFlowTest {
protected:
    void SetUp() override { MakeManager(); }
    Kembra::LoadingShield& overlay() { return *manager().loadingShield; }
    engine::Image& icon() { return *overlay().icon; }
    float IconAngle() { return icon().transform().localEulerAngles().z; }
};

TEST_F(LoadingOverlay, WithoutTheIconOnlyTheDarkLayerShows) {
    manager().ShowLoading(false, 0.7f);
    EXPECT_TRUE(overlay().gameObject().activeSelf());
    EXPECT_FALSE(icon().gameObject().activeSelf());
    Step(30);
    EXPECT_FLOAT_EQ(overlay().image->color.a, 0.7f);
    EXPECT_FLOAT_EQ(overlay().image->color.r, 0.1f) << "the overlay keeps the designer's colour";
    EXPECT_FALSE(overlay().IsSpinning());
    EXPECT_FLOAT_EQ(icon().color.a, 0.f);
}

TEST_F(LoadingOverlay, WithTheIconItSpinsAndFadesTheIconIn) {
    int calls = 0;
    manager().ShowLoading(true, 0.7f, [&calls] { ++calls; });
    EXPECT_TRUE(icon().gameObject().activeSelf());
    EXPECT_TRUE(overlay().IsSpinning());
    // Fifteen frames are a quarter of a second, and at 360 degrees a second that gives 90 degrees.
    Step(15);
    EXPECT_NEAR(IconAngle(), 90.f, 1.f) << "a turn a second";
    Step(15);
    EXPECT_FLOAT_EQ(icon().color.a, 1.f);
    EXPECT_FLOAT_EQ(overlay().image->color.a, 0.7f);
    EXPECT_EQ(calls, 1);
    // Together with the 30 frames before, this makes two full turns, so a spin that ended after
    // one would fail.
    Step(90);
    EXPECT_TRUE(overlay().IsSpinning()) << "the spin loops without end";
}

TEST_F(LoadingOverlay, HideRightAfterShowStopsTheIconFadeAndPausesTheSpinAtTheEnd) {
    manager().ShowLoading(true, 0.7f);
    Step();
    const float iconAlpha = icon().color.a;
    manager().HideLoading();
    Step();
    EXPECT_LT(icon().color.a, iconAlpha) << "the icon fade-in is stopped";
    Step(28);
    EXPECT_TRUE(overlay().IsSpinning());
    EXPECT_TRUE(overlay().gameObject().activeSelf());
    Step();
    EXPECT_FLOAT_EQ(icon().color.a, 0.f);
    EXPECT_FALSE(overlay().IsSpinning());
    EXPECT_FALSE(overlay().gameObject().activeSelf());
    const float angle = IconAngle();
    // The angle must stay exactly equal: the spin is halted, not just hidden with the overlay.
    Step(10);
    EXPECT_EQ(IconAngle(), angle);
}

TEST_F(LoadingOverlay, ShowAgainRestartsTheSpinFromItsBeginning) {
    manager().ShowLoading(true, 0.7f);
    Step(20);
    ASSERT_GT(IconAngle(), 100.f);
    manager().ShowLoading(true, 0.7f);
    EXPECT_NEAR(IconAngle(), 0.f, 0.1f) << "restarted: back at the start of the turn";
    // Six frames at 6 degrees each give 36. Had the spin gone on from the 120 degrees reached
    // before, it would be near 156.
    Step(6);
    EXPECT_NEAR(IconAngle(), 36.f, 1.f);
}

}  // namespace
