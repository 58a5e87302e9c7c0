/*
 * Drives the on-screen joysticks with a simulated finger and reads back the direction, the knob's
 * place and the ring's place and visibility. The fixture builds a joystick with its ring and knob,
 * plus an owner that polls it in Update. A test first sets fields, then runs one Step for the
 * start-up, and after that presses, drags and releases with a Step behind each so that the poll
 * sees it. Shaping, snapping and ring modes run from tables of cases, the rest are single tests.
 * Finger places are in pixels but ring and knob places in canvas units, and the two agree only at
 * a scale factor of 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiSystem.h"
#include "game/player/AxisOptions.h"
#include "game/player/DynamicJoystick.h"
#include "game/player/FloatingJoystick.h"
#include "game/player/Joystick.h"
#include "game/player/JoystickType.h"
#include "game/player/VariableJoystick.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Looser than plain float error needs, because the compared values have been through conversions
// between pixels and canvas units.
constexpr float kTolerance = 1e-3f;
/// The ring's radius in the rigs below. [Units: canvas units]
constexpr float kRingRadius = 100.f;
/// Half the outer ring's width in the rigs below. [Units: canvas units]
constexpr float kOuterRadius = 300.f;
// In pixels. A floating ring appears centred here, so a finger offset from this point is also the
// offset from the ring's centre.
constexpr Vec2 kPressPoint{540.f, 700.f};

/// Calls DoFrame on its joystick in every Update, as the hero's controller does.
class StickOwner : public Behaviour {
public:
    Ref<Joystick> stick;
    /// Frames with DoFrame calls; an owner that skips frames misses their edges.
    bool polling = true;

protected:
    void Update() override {
        // Edges of the pointer last one frame, so a frame without this call loses the press or
        // release that fell into it.
        if (polling && stick) stick->DoFrame();
    }
};

// Compares the axes one by one, so a failure names the axis that is off.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

/// A screen point `length` radii from `centre`, `degrees` clockwise from straight up.
Vec2 AtAngle(Vec2 centre, float degrees, float length, float radiusPx = kRingRadius) {
    // Sine goes to x and cosine to y because the angle starts at straight up: 0 degrees gives (0,
    // 1) and 90 gives (1, 0). At 30 degrees and 0.8 radii the offset is (40, 69.3) pixels.
    const float r = degrees * Math::Deg2Rad;
    return centre + Vec2(std::sin(r), std::cos(r)) * length * radiusPx;
}

class JoystickFixture : public testsupport::EngineTest {
protected:
    /// A joystick of type T on a full-screen rectangle of a canvas (or of no canvas), with a 200-unit
    /// ring anchored at the bottom left, an 80-unit knob and, for FloatingJoystick, a 600-unit outer
    /// ring. The caller sets fields before the first Step runs its start-up.
    template <class T>
    T& Build(float scaleFactor = 1.f, bool insideCanvas = true) {
        // Stays null when no canvas is asked for, which makes the joystick a root object and leads
        // to the error tested at the end.
        Transform* parent = nullptr;
        if (insideCanvas) {
            canvas = &GameObject::Create("canvas").AddComponent<Canvas>();
            canvas->SetScaleFactor(scaleFactor);
            parent = &canvas->transform();
        }
        RectTransform& base = RectTransform::Create("joystick", parent);
        // Anchors at opposite corners with no extra size stretch the rectangle over the whole
        // parent, so a press anywhere can reach the joystick.
        base.anchorMin = Vec2(0.f);
        base.anchorMax = Vec2(1.f);
        base.sizeDelta = Vec2(0.f);

        ring = &RectTransform::Create("background", &base.transform());
        // With both anchors in the bottom left corner, the ring's anchored position counts from
        // the canvas corner and can be compared with a screen point when the scale is 1.
        ring->anchorMin = ring->anchorMax = Vec2(0.f);
        ring->sizeDelta = Vec2(2.f * kRingRadius);
        ring->gameObject().AddComponent<Image>();
        knob = &RectTransform::Create("handle", &ring->transform());
        knob->sizeDelta = Vec2(80.f);
        // Deliberately off centre, so that the centring done by the start-up can be seen.
        knob->anchoredPosition = {7.f, 7.f};
        knob->gameObject().AddComponent<Image>();

        T& stick = base.gameObject().template AddComponent<T>();
        stick.background = ring;
        stick.handle = knob;
        // Decided at compile time, because outSizeImage is looked up only when T is
        // FloatingJoystick; the other types get no outer ring and outer stays null.
        if constexpr (std::is_same_v<T, FloatingJoystick>) {
            outer = &RectTransform::Create("outSize", &ring->transform());
            outer->sizeDelta = Vec2(2.f * kOuterRadius);
            stick.outSizeImage = outer;
        }
        owner = &GameObject::Create("owner").AddComponent<StickOwner>();
        owner->stick = &stick;
        return stick;
    }

    void PressAt(Vec2 at) {
        // The press is only queued here; the Step after it runs the owner's Update, in which the
        // joystick notices it.
        Press(at);
        Step();
    }
    void DragTo(Vec2 at, int frames = 1) {
        // The finger moves once and then rests for the remaining frames, which is how the tests
        // watch a ring that keeps following.
        Input::PointerMoveTo(at);
        Step(frames);
    }
    void ReleaseAt(Vec2 at) {
        Release(at);
        Step();
    }
    /// The ring's centre on the screen. [Units: px]
    Vec2 RingCentre() const { return ring->LocalToScreenPoint(Vec2(0.f)); }
    // The ring's own switch, whatever its parents are set to.
    bool RingShown() const { return ring->gameObject().activeSelf(); }

    // These point at the parts of the last Build and are owned by the scene, not by the fixture.
    // The canvas stays null in a rig without one.
    Canvas* canvas = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;
    RectTransform* outer = nullptr;
    StickOwner* owner = nullptr;
};

// --- input shaping ------------------------------------------------------------------------------------

struct ShapingCase {
    const char* name;
    // A share of the ring's radius: 0.2 means 20 canvas units here.
    float deadZone;
    // How far the knob goes at full deflection, as a share of the ring's radius.
    float handleRange;
    AxisOptions axis;
    // Pixels per canvas unit. At 2 the ring's radius of 100 units covers 200 pixels.
    float scaleFactor;
    /// Finger offset from the press point. [Units: px]
    Vec2 offset;
    Vec2 direction;
    /// The knob's anchored position. [Units: canvas units]
    Vec2 knob;
};

class JoystickShaping : public JoystickFixture, public ::testing::WithParamInterface<ShapingCase> {};

TEST_P(JoystickShaping, DirectionAndKnobFollowTheFinger) {
    const ShapingCase& c = GetParam();
    FloatingJoystick& stick = Build<FloatingJoystick>(c.scaleFactor);
    // Written straight to the field, past the setter, so a negative value is still negative when
    // the start-up in the next Step makes it positive.
    stick.deadZone = c.deadZone;
    stick.handleRange = c.handleRange;
    stick.axisOptions = c.axis;
    Step();

    PressAt(kPressPoint);
    DragTo(kPressPoint + c.offset);

    ExpectNear(stick.Direction(), c.direction, "direction");
    ExpectNear(knob->anchoredPosition, c.knob, "knob");
    EXPECT_LE(glm::length(stick.Direction()), 1.f + kTolerance);
}

const ShapingCase kShapingCases[] = {
    {"DeadZoneSwallowsATenthOfTheRadius", 0.2f, 1.f, AxisOptions::Both, 1.f, {10, 0}, {0, 0}, {0, 0}},
    {"PastTheDeadZoneTheLengthIsKept", 0.2f, 1.f, AxisOptions::Both, 1.f, {30, 40}, {0.3f, 0.4f}, {30, 40}},
    {"AtTheDeadZoneReadsAsNoInput", 0.5f, 1.f, AxisOptions::Both, 1.f, {0, -50}, {0, 0}, {0, 0}},
    {"NegativeDeadZoneIsMadePositive", -0.2f, 1.f, AxisOptions::Both, 1.f, {-10, 0}, {0, 0}, {0, 0}},
    {"TwiceTheRadiusIsUnitLength", 0.f, 1.f, AxisOptions::Both, 1.f, {200, 0}, {1, 0}, {100, 0}},
    {"DiagonalBeyondTheEdgeIsNormalised", 0.f, 1.f, AxisOptions::Both, 1.f, {300, 400}, {0.6f, 0.8f}, {60, 80}},
    {"HalfHandleRangeStopsTheKnobHalfway", 0.f, 0.5f, AxisOptions::Both, 1.f, {0, -200}, {0, -1}, {0, -50}},
    {"NegativeHandleRangeIsMadePositive", 0.f, -0.5f, AxisOptions::Both, 1.f, {-200, 0}, {-1, 0}, {-50, 0}},
    {"HorizontalDropsY", 0.f, 1.f, AxisOptions::Horizontal, 1.f, {30, 80}, {0.3f, 0}, {30, 0}},
    {"HorizontalDropsYBeyondTheEdge", 0.f, 1.f, AxisOptions::Horizontal, 1.f, {-200, 500}, {-1, 0}, {-100, 0}},
    {"VerticalDropsX", 0.f, 1.f, AxisOptions::Vertical, 1.f, {50, 50}, {0, 0.5f}, {0, 50}},
    {"DeadZoneAppliesAfterTheAxisIsDropped", 0.2f, 1.f, AxisOptions::Vertical, 1.f, {90, 10}, {0, 0}, {0, 0}},
    {"ScaleFactorTwoDoublesTheRadiusInPixels", 0.f, 1.f, AxisOptions::Both, 2.f, {100, 0}, {0.5f, 0}, {50, 0}},
};

INSTANTIATE_TEST_SUITE_P(Joystick, JoystickShaping, ::testing::ValuesIn(kShapingCases),
                         [](const ::testing::TestParamInfo<ShapingCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters and digits.
                             return std::string(info.param.name);
                         });

// --- snapping -----------------------------------------------------------------------------------------

struct SnapCase {
    // One drag with the snapped readings it must give. The angle and length are turned into a
    // finger place by AtAngle.
    const char* name;
    bool snapX;
    bool snapY;
    AxisOptions axis;
    /// Drag direction, clockwise from straight up. [Units: degrees]
    float degrees;
    /// Drag length in radii.
    float length;
    /// Checked only when given.
    std::optional<float> horizontal;
    std::optional<float> vertical;
};

class JoystickSnapping : public JoystickFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(JoystickSnapping, SnappedAxesReadMinusOneZeroOrOne) {
    const SnapCase& c = GetParam();
    FloatingJoystick& stick = Build<FloatingJoystick>();
    stick.SnapX(c.snapX);
    stick.SnapY(c.snapY);
    stick.AxisOptions(c.axis);
    Step();

    PressAt(kPressPoint);
    DragTo(AtAngle(kPressPoint, c.degrees, c.length));

    // An empty value means the case says nothing about that axis, so a 0 in the table is a real
    // expectation and not a gap.
    if (c.horizontal) {
        EXPECT_NEAR(stick.Horizontal(), *c.horizontal, kTolerance);
    }
    if (c.vertical) {
        EXPECT_NEAR(stick.Vertical(), *c.vertical, kTolerance);
    }
    // Direction must carry the snapped values too. It can therefore be longer than 1: with both
    // axes snapped on the diagonal it is (1, 1).
    ExpectNear(stick.Direction(), {stick.Horizontal(), stick.Vertical()}, "direction");
}

// With both axes in use the angle decides, not the length: at 45 degrees and half a radius each
// part is just 0.35, yet both read 1. The cases put the switch for x between 10 and 30 degrees off
// the vertical, and for y between 60 and 80. On a single axis the sign alone counts, so -80
// degrees at 0.3 radii, an x of -0.295, reads -1.
const SnapCase kSnapCases[] = {
    {"XTenDegreesOffUpIsZero", true, false, AxisOptions::Both, 10.f, 0.8f, 0.f, std::cos(10.f * Math::Deg2Rad) * 0.8f},
    {"XThirtyDegreesRightIsOne", true, false, AxisOptions::Both, 30.f, 0.8f, 1.f, std::nullopt},
    {"XThirtyDegreesLeftIsMinusOne", true, false, AxisOptions::Both, -30.f, 0.8f, -1.f, std::nullopt},
    {"XNearStraightDownIsZero", true, false, AxisOptions::Both, 170.f, 0.8f, 0.f, std::nullopt},
    {"YNearSidewaysIsZero", false, true, AxisOptions::Both, 80.f, 0.8f, std::nullopt, 0.f},
    {"YSixtyDegreesIsOne", false, true, AxisOptions::Both, 60.f, 0.8f, std::nullopt, 1.f},
    {"YHundredTwentyDegreesIsMinusOne", false, true, AxisOptions::Both, 120.f, 0.8f, std::nullopt, -1.f},
    {"BothSnapsOnTheDiagonal", true, true, AxisOptions::Both, 45.f, 0.5f, 1.f, 1.f},
    {"XOnAHorizontalAxisIsTheSign", true, false, AxisOptions::Horizontal, -80.f, 0.3f, -1.f, 0.f},
    {"YOnAVerticalAxisIsTheSign", false, true, AxisOptions::Vertical, 170.f, 0.3f, 0.f, -1.f},
    {"NoInputSnapsToZero", true, true, AxisOptions::Both, 0.f, 0.f, 0.f, 0.f},
};

INSTANTIATE_TEST_SUITE_P(Joystick, JoystickSnapping, ::testing::ValuesIn(kSnapCases),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// --- press, release and polling -----------------------------------------------------------------------

using JoystickTest = JoystickFixture;

TEST_F(JoystickTest, StartUpCentresTheKnobAndPivots) {
    Build<FloatingJoystick>();
    // Set wrong after the build and before the first Step, so the start-up has something to
    // correct.
    ring->pivot = Vec2(0.f);
    knob->anchorMin = Vec2(0.f);
    knob->pivot = Vec2(1.f);
    Step();
    ExpectNear(ring->pivot, Vec2(0.5f), "ring pivot");
    ExpectNear(knob->anchorMin, Vec2(0.5f), "knob anchor min");
    ExpectNear(knob->anchorMax, Vec2(0.5f), "knob anchor max");
    ExpectNear(knob->pivot, Vec2(0.5f), "knob pivot");
    ExpectNear(knob->anchoredPosition, Vec2(0.f), "knob position");
}

TEST_F(JoystickTest, FloatingRingAppearsUnderTheFingerAndHidesOnRelease) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    EXPECT_FALSE(RingShown());
    // The outer ring keeps its own switch on although its parent, the ring, is hidden; it shows
    // and hides along with the parent.
    EXPECT_TRUE(outer->gameObject().activeSelf());
    EXPECT_NEAR(stick.OutsideRadius(), kOuterRadius, kTolerance);

    PressAt({300, 500});
    EXPECT_TRUE(RingShown());
    EXPECT_TRUE(stick.Touched());
    ExpectNear(RingCentre(), {300, 500}, "ring under the finger");

    DragTo({350, 500});
    // 50 pixels of a 100 pixel radius, counted from where the finger came down.
    ExpectNear(stick.Direction(), {0.5f, 0}, "dragged");

    // Released while deflected, so both the direction and the knob have something to return from.
    ReleaseAt({350, 500});
    EXPECT_FALSE(RingShown());
    EXPECT_FALSE(stick.Touched());
    ExpectNear(stick.Direction(), {0, 0}, "released");
    ExpectNear(knob->anchoredPosition, {0, 0}, "knob centred");
}

TEST_F(JoystickTest, FloatingRingUnderTheFingerOnAScaledCanvas) {
    Build<FloatingJoystick>(2.f);
    Step();
    // On this canvas the point lies at (150, 250) canvas units. Without the conversion the ring
    // would land at twice the pixels, (600, 1000).
    PressAt({300, 500});
    ExpectNear(RingCentre(), {300, 500}, "ring under the finger");
}

TEST_F(JoystickTest, OuterRingIsSwitchedOffWhenAskedTo) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    stick.displayOutSizeWhenPlaying = true;
    Step();
    EXPECT_FALSE(outer->gameObject().activeSelf());
    // The size is known even though the outer ring is off, so the ring can still tell when to
    // follow the finger.
    EXPECT_NEAR(stick.OutsideRadius(), kOuterRadius, kTolerance);
}

TEST_F(JoystickTest, PressAndReleaseInOneFrameLeaveNoInput) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    // Press, move and release all reach the joystick in the one Step below, so it sees both edges
    // in a single poll and has to end up untouched.
    Press(kPressPoint);
    Input::PointerMoveTo(kPressPoint + Vec2(200, 0));
    Release(kPressPoint + Vec2(200, 0));
    Step();
    EXPECT_FALSE(stick.Touched());
    EXPECT_FALSE(RingShown());
    ExpectNear(stick.Direction(), {0, 0}, "direction");
    // A further frame shows that no half-finished press is left to take effect later.
    Step();
    ExpectNear(stick.Direction(), {0, 0}, "next frame");
}

// A finger lifted and put down again within one frame (a quick re-grip) starts a new hold where it
// came down; the release no longer wipes out the new press.
TEST_F(JoystickTest, AReleaseAndANewPressInOneFrameEndTheOldHoldAndStartTheNewOne) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    PressAt(kPressPoint);
    DragTo(kPressPoint + Vec2(0, 80));
    const Vec2 again = kPressPoint + Vec2(-300, 100);
    // Both edges fall into one poll, release first. Handling them the other way round would end
    // the new hold at once.
    Release(kPressPoint + Vec2(0, 80));
    Press(again);
    Step();
    EXPECT_TRUE(stick.Touched());
    EXPECT_TRUE(RingShown());
    ExpectNear(RingCentre(), again, "ring under the new press");
    ExpectNear(stick.Direction(), {0, 0}, "the new hold starts at rest");
    // Steers from the new centre: 50 pixels to the right gives 0.5, while measured from the old
    // centre it would point left.
    DragTo(again + Vec2(50, 0));
    ExpectNear(stick.Direction(), {0.5f, 0}, "and steers");
}

TEST_F(JoystickTest, APressOnOtherInterfaceIsLeftToIt) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    // Made after the joystick under the same canvas, so it lies in front and takes presses in the
    // 200 by 200 square at the bottom left.
    RectTransform& button = RectTransform::Create("button", &canvas->transform());
    button.anchorMin = button.anchorMax = Vec2(0.f);
    button.pivot = Vec2(0.f);
    button.sizeDelta = Vec2(200.f);
    button.gameObject().AddComponent<Image>();
    Step();
    PressAt({100, 100});
    EXPECT_FALSE(stick.Touched());
    EXPECT_FALSE(RingShown());
    // The finger is still held from a press that the joystick never took, so moving it must not
    // start a hold.
    DragTo({150, 100});
    ExpectNear(stick.Direction(), {0, 0}, "dragging off the button steers nothing");
    ReleaseAt({150, 100});

    PressAt({600, 600});
    EXPECT_TRUE(stick.Touched()) << "elsewhere, and on its own ring, the joystick takes the press";
}

TEST_F(JoystickTest, SwitchedOffItEndsTheTouchAndReadsNothingUntilANewPress) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    PressAt(kPressPoint);
    DragTo(kPressPoint + Vec2(0, 80));
    // Takes effect at once: the checks below run before any further Step.
    stick.SetInputEnabled(false);
    EXPECT_FALSE(stick.Touched());
    EXPECT_FALSE(RingShown());
    ExpectNear(stick.Direction(), {0, 0}, "off");
    DragTo(kPressPoint + Vec2(0, 90));
    ReleaseAt(kPressPoint + Vec2(0, 90));
    // This press happens while the joystick is off and the finger then stays down, which sets up
    // the check after switching on again.
    PressAt(kPressPoint);
    EXPECT_FALSE(RingShown()) << "presses are ignored while off";

    stick.SetInputEnabled(true);
    // The press edge has passed by now, and a held finger alone does not start a touch; it takes a
    // release and a fresh press.
    DragTo(kPressPoint + Vec2(50, 0));
    EXPECT_FALSE(stick.Touched()) << "a finger held through is not a press";
    ReleaseAt(kPressPoint + Vec2(50, 0));
    PressAt(kPressPoint);
    EXPECT_TRUE(RingShown());
}

TEST_F(JoystickTest, ReleaseTouchEndsTheTouch) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    PressAt(kPressPoint);
    DragTo(kPressPoint + Vec2(0, 80));
    // Called while the finger is still down, so it is the joystick that lets go and not the
    // player.
    stick.ReleaseTouch();
    EXPECT_FALSE(stick.Touched());
    EXPECT_FALSE(RingShown());
    ExpectNear(stick.Direction(), {0, 0}, "direction");
    ExpectNear(knob->anchoredPosition, {0, 0}, "knob");
    // With the hold ended, the same finger has no more effect until it is lifted and pressed
    // again.
    DragTo(kPressPoint + Vec2(0, 90));
    ExpectNear(stick.Direction(), {0, 0}, "held finger no longer drags");
}

TEST_F(JoystickTest, EdgesAreSeenOnlyInPolledFrames) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    // The press falls into a frame without DoFrame. When polling starts again the finger is
    // already down and there is no edge left to see.
    owner->polling = false;
    PressAt(kPressPoint);
    owner->polling = true;
    DragTo(kPressPoint + Vec2(50, 0));
    EXPECT_FALSE(stick.Touched());
    ExpectNear(stick.Direction(), {0, 0}, "missed press");
}

TEST_F(JoystickTest, SettersStoreAbsoluteValues) {
    DynamicJoystick& dynamic = Build<DynamicJoystick>();
    // The setters make the value positive straight away, with no Step needed; a field written
    // directly has to wait for the start-up.
    dynamic.HandleRange(-2.f);
    dynamic.DeadZone(-0.3f);
    dynamic.MoveThreshold(-1.5f);
    EXPECT_FLOAT_EQ(dynamic.HandleRange(), 2.f);
    EXPECT_FLOAT_EQ(dynamic.DeadZone(), 0.3f);
    EXPECT_FLOAT_EQ(dynamic.MoveThreshold(), 1.5f);
    VariableJoystick& variable = GameObject::Create("other").AddComponent<VariableJoystick>();
    variable.MoveThreshold(-0.5f);
    EXPECT_FLOAT_EQ(variable.MoveThreshold(), 0.5f);
}

// --- following the finger -----------------------------------------------------------------------------

TEST_F(JoystickTest, FloatingRingGlidesAfterAFingerBeyondTheOuterRing) {
    Build<FloatingJoystick>();
    Step();
    PressAt(kPressPoint);
    // 400 pixels from the ring's centre, which is 100 beyond the outer ring.
    const Vec2 finger = kPressPoint + Vec2(kOuterRadius + 100.f, 0);
    // Moved without a Step, so the first frame of following is already measured in the loop.
    Input::PointerMoveTo(finger);
    // The ring glides at 700 canvas units per second, about 11.67 in a frame of a sixtieth of a
    // second.
    const float maxStep = 700.f / 60.f + kTolerance;
    Vec2 before = ring->anchoredPosition;
    bool moved = false;
    // Closing the 100 takes 9 frames, so 30 leave plenty of time for the ring to come to rest.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float step = glm::distance(ring->anchoredPosition, before);
        EXPECT_LE(step, maxStep) << "frame " << frame;
        moved = moved || step > 0.f;
        before = ring->anchoredPosition;
    }
    EXPECT_TRUE(moved);
    const float gap = glm::distance(RingCentre(), finger);
    EXPECT_LE(gap, kOuterRadius + kTolerance);
    // The ring stops in the first frame that brings the finger inside the outer ring, so it
    // overshoots by less than one step: 9 steps cover 105 and leave a gap of 295.
    EXPECT_GT(gap, kOuterRadius - maxStep);
    EXPECT_NEAR(ring->anchoredPosition.y, kPressPoint.y, kTolerance);

    Step(10);
    ExpectNear(ring->anchoredPosition, before, "stopped within the outer ring");
}

TEST_F(JoystickTest, FloatingRingStaysWhileTheFingerIsInsideTheOuterRing) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    Step();
    PressAt(kPressPoint);
    // 250 pixels is past the ring's own radius, which gives full deflection, but still inside the
    // outer 300. Full deflection alone must not move the ring, even over 20 frames.
    DragTo(kPressPoint + Vec2(0, kOuterRadius - 50.f), 20);
    EXPECT_NEAR(glm::length(stick.Direction()), 1.f, kTolerance);
    ExpectNear(RingCentre(), kPressPoint, "ring stays");
}

TEST_F(JoystickTest, FloatingRingStaysBelowFullDeflection) {
    FloatingJoystick& stick = Build<FloatingJoystick>();
    stick.axisOptions = AxisOptions::Vertical;
    Step();
    PressAt(kPressPoint);
    // The finger is far outside the outer ring, but the vertical axis alone counts and reads 50 /
    // 100 = 0.5. Distance is not enough for the ring to follow; the deflection must be full as
    // well.
    DragTo(kPressPoint + Vec2(kOuterRadius + 200.f, 50.f), 20);
    ExpectNear(stick.Direction(), {0, 0.5f}, "only the vertical half");
    ExpectNear(RingCentre(), kPressPoint, "ring stays");
}

TEST_F(JoystickTest, DynamicRingIsDraggedPastTheMoveThreshold) {
    DynamicJoystick& stick = Build<DynamicJoystick>();
    Step();
    EXPECT_FALSE(RingShown());
    PressAt(kPressPoint);
    EXPECT_TRUE(RingShown());
    ExpectNear(RingCentre(), kPressPoint, "under the finger");

    DragTo(kPressPoint + Vec2(50, 0));
    ExpectNear(RingCentre(), kPressPoint, "inside the threshold");

    // The threshold is one radius, 100 pixels. The finger is 300 away, so the ring moves the 200
    // beyond it, and in one frame, where the floating ring glides.
    DragTo(kPressPoint + Vec2(300, 0));
    ExpectNear(RingCentre(), kPressPoint + Vec2(200, 0), "dragged along");
    ExpectNear(stick.Direction(), {1, 0}, "full deflection");
    ExpectNear(knob->anchoredPosition, {100, 0}, "knob on the edge");

    ReleaseAt(kPressPoint + Vec2(300, 0));
    EXPECT_FALSE(RingShown());
}

TEST_F(JoystickTest, DynamicNegativeMoveThresholdIsMadePositiveAtStart) {
    DynamicJoystick& stick = Build<DynamicJoystick>();
    // Goes past the setter, so it is the start-up that has to make it positive.
    stick.moveThreshold = -2.f;
    Step();
    EXPECT_FLOAT_EQ(stick.MoveThreshold(), 2.f);
    PressAt(kPressPoint);
    // Past one radius but short of the two that the threshold allows, so the ring must not move; a
    // threshold left at 1 would drag it by 50.
    DragTo(kPressPoint + Vec2(150, 0));
    ExpectNear(RingCentre(), kPressPoint, "within twice the radius");
}

// --- variable joystick --------------------------------------------------------------------------------

TEST_F(JoystickTest, VariableFixedStaysInPlaceAndShown) {
    VariableJoystick& stick = Build<VariableJoystick>();
    // Set before the first Step, because the start-up remembers this place as the fixed one.
    ring->anchoredPosition = {300, 400};
    Step();
    EXPECT_TRUE(RingShown());
    ExpectNear(stick.FixedPosition(), {300, 400}, "fixed position");

    // The ring does not come to the finger, so the press itself already steers: 50 pixels right of
    // the centre gives 0.5.
    PressAt({350, 400});
    ExpectNear(RingCentre(), {300, 400}, "ring stays");
    ExpectNear(stick.Direction(), {0.5f, 0}, "direction from the fixed centre");
    DragTo({300, 700});
    ExpectNear(RingCentre(), {300, 400}, "fixed never follows");
    ExpectNear(stick.Direction(), {0, 1}, "full deflection");
    ReleaseAt({300, 700});
    EXPECT_TRUE(RingShown());
    ExpectNear(stick.Direction(), {0, 0}, "released");
}

struct ModeCase {
    const char* name;
    JoystickType mode;
    bool shownBeforePress;
    /// Ring centre after pressing at (600, 900) and dragging to (900, 900). [Units: px]
    Vec2 ringAfterDrag;
    bool shownAfterRelease;
};

class JoystickModes : public JoystickFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(JoystickModes, SwitchedModePlacesTheRing) {
    const ModeCase& c = GetParam();
    VariableJoystick& stick = Build<VariableJoystick>();
    ring->anchoredPosition = {300, 400};
    Step();
    // Switched after the start-up has stored the ring's place, so the last part of the test can
    // ask for that place back.
    stick.SetMode(c.mode);
    EXPECT_EQ(RingShown(), c.shownBeforePress);

    PressAt({600, 900});
    EXPECT_TRUE(RingShown());
    // 300 pixels from the press and farther still from the fixed place, so the deflection is full
    // in each of the modes.
    DragTo({900, 900});
    ExpectNear(RingCentre(), c.ringAfterDrag, "ring");
    EXPECT_NEAR(glm::length(stick.Direction()), 1.f, kTolerance);

    ReleaseAt({900, 900});
    EXPECT_EQ(RingShown(), c.shownAfterRelease);

    // Going back to fixed must show a ring that a release may have hidden and return it to the
    // stored place, wherever the drag left it.
    stick.SetMode(JoystickType::Fixed);
    EXPECT_TRUE(RingShown());
    ExpectNear(RingCentre(), {300, 400}, "back at the fixed place");
}

// The dynamic ring ends at 800: the finger is 300 from the press, 100 of that is the threshold and
// the other 200 drag the ring along. The floating one stays at the press point even at this
// distance.
const ModeCase kModeCases[] = {
    {"Fixed", JoystickType::Fixed, true, {300, 400}, true},
    {"Floating", JoystickType::Floating, false, {600, 900}, false},
    {"Dynamic", JoystickType::Dynamic, false, {800, 900}, false},
};

INSTANTIATE_TEST_SUITE_P(Joystick, JoystickModes, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// --- failure ------------------------------------------------------------------------------------------

TEST_F(JoystickTest, OutsideACanvasLogsTheErrorAndStillReads) {
    FloatingJoystick& stick = Build<FloatingJoystick>(1.f, false);
    Step();
    EXPECT_EQ(log.Count("The Joystick is not placed inside a canvas"), 1);
    // Counts errors of every text, so the message above must be the only one.
    EXPECT_EQ(log.Count(Log::Level::Error), 1);

    PressAt(kPressPoint);
    DragTo(kPressPoint + Vec2(50, 0));
    // Without a canvas there is no scale factor to apply, so 50 pixels count as 50 units and give
    // half deflection.
    ExpectNear(stick.Direction(), {0.5f, 0}, "one unit per pixel");
}

TEST_F(JoystickTest, InsideACanvasLogsNothing) {
    Build<FloatingJoystick>();
    Step();
    EXPECT_EQ(log.Count("The Joystick is not placed inside a canvas"), 0);
    // Makes sure that a canvas is registered, so the silence checked above comes from a joystick
    // that has one.
    EXPECT_GE(UiSystem::Current().canvasCount(), 1u);
}

}  // namespace
