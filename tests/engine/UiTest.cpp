/*
 * Builds small canvases in a stepped engine and checks where rects land on screen, how a canvas
 * gets its scale factor and which object receives a pointer. Helper functions turn plain value
 * structs into rects, images and buttons, and parameterised suites pass tables of such values
 * through one test body. Layout is read back at once without a Step, whereas pointer input is
 * given first and its effects are read after the next Step. Positions are screen pixels from the
 * bottom left with y upward. Unless a test changes it, the screen is 1080 by 1920, which puts its
 * centre at 540, 960.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/IPointerHandler.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UiSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Allows for float rounding through nested scales and turns, far below a visible fraction of a
// pixel.
constexpr float kTolerance = 1e-3f;

/// The values of one RectTransform.
struct RectSetup {
    // Left as they are, these values give a 100 by 100 rect centred on its parent. While both
    // anchors coincide, `size` is the size itself; when they lie apart it is added to the span
    // between them, so a negative value insets the rect.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.f};
    Vec2 size{100.f};
    Vec3 scale{1.f};
    /// Turn about the pivot, anticlockwise on screen. [Units: degrees]
    float rotation = 0.f;
};

// Writes each value of the setup, so a test starts from the defaults of RectSetup and not from
// whatever a new RectTransform holds.
RectTransform& MakeRect(const std::string& name, Transform* parent, const RectSetup& s) {
    RectTransform& rt = RectTransform::Create(name, parent);
    rt.anchorMin = s.anchorMin;
    rt.anchorMax = s.anchorMax;
    rt.pivot = s.pivot;
    rt.anchoredPosition = s.position;
    rt.sizeDelta = s.size;
    // Scale and turn live on the Transform while the layout values live on the RectTransform, and
    // both take effect about the pivot.
    rt.transform().SetLocalScale(s.scale);
    rt.transform().SetLocalRotation(Math::AngleAxis(s.rotation, Math::Forward()));
    return rt;
}

// Anchors on the parent's two opposite corners and no size added: the rect equals its parent's,
// however large that is.
RectSetup Stretch() { return {.anchorMin = Vec2(0.f), .anchorMax = Vec2(1.f), .size = Vec2(0.f)}; }

Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Canvas& canvas = GameObject::Create(name).AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

/// An image that covers its whole parent (a shield, a touch area).
Image& FullScreenImage(Transform& parent, const std::string& name) {
    // Added last under its parent, it lies above the siblings made before it, for drawing and for
    // hits alike.
    return MakeRect(name, &parent, Stretch()).gameObject().AddComponent<Image>();
}

/// A button with an image, centred on `centre` from the parent's bottom left, counting its clicks.
Button& MakeButton(Transform& parent, const std::string& name, Vec2 centre, Vec2 size, int* clicks) {
    // Both anchors sit on the parent's bottom left and the pivot keeps its default of one half, so
    // the position is where the button's middle goes.
    RectTransform& rt =
        MakeRect(name, &parent, {.anchorMin = Vec2(0.f), .anchorMax = Vec2(0.f), .position = centre, .size = size});
    // The image is what a pointer hits; a press then goes to the button on the same object.
    // Without it the button could not be clicked.
    rt.gameObject().AddComponent<Image>();
    Button& button = rt.gameObject().AddComponent<Button>();
    // The listener keeps the caller's address, so the counter must outlive any tap. Pass null for
    // a button that counts nothing.
    if (clicks) button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

std::string Fmt(Vec2 v) {
    char buffer[64];
    // %g drops trailing zeros, so whole pixels print as 100,200. The expected event strings of the
    // pointer tests are written in this form.
    std::snprintf(buffer, sizeof buffer, "%g,%g", v.x, v.y);
    return buffer;
}

class Ui : public testsupport::EngineTest {
protected:
    /// Pointer down and up at `at` on two frames.
    void Tap(Vec2 at) {
        // The Step between the two makes the press and the release separate frames. A click given
        // within one frame has its own test.
        Press(at);
        Step();
        Release(at);
        Step();
    }
    void MoveTo(Vec2 at) { Input::PointerMoveTo(at); }
};

// --- layout -------------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    Vec2 screen;
    float scaleFactor;
    // Without a value the rect hangs directly on the canvas.
    std::optional<RectSetup> parent;
    RectSetup rect;
    /// Expected screen rectangle (bounding box of the world corners). [Units: px]
    Vec2 min, max;
};

// Takes the engine fixture from Ui and only the parameter from googletest; TestWithParam would
// bring in a second test base class.
class RectLayout : public Ui, public ::testing::WithParamInterface<LayoutCase> {};

// Builds the chain canvas, optional parent, rect, and reads the result with no Step in between, so
// layout has to be worked out on demand.
TEST_P(RectLayout, ScreenCornersFollowAnchorsPivotSizeScaleAndParents) {
    const LayoutCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& canvas = MakeCanvas("canvas");
    // A canvas measures screen size divided by this factor in its own units, and each unit is
    // drawn that many pixels large.
    canvas.SetScaleFactor(c.scaleFactor);
    Transform* parent = &canvas.transform();
    if (c.parent) parent = &MakeRect("parent", parent, *c.parent).transform();
    RectTransform& rt = MakeRect("rect", parent, c.rect);

    const Rect r = rt.screenRect();
    ExpectNear(r.min(), c.min, "min");
    ExpectNear(r.max(), c.max, "max");
}

// The numbers can be worked by hand. TopBar: 1080 wide less 40 leaves 1040, centred from 20 to
// 1060, its top 10 below 1920. Half scale: the canvas is 2160 by 3840 units, so 100 less means 50
// units at each side, or 25 px. Nested under factor two: the canvas is 540 by 960 and the parent
// its lower half with the middle at 270, 240; 10 to the right and 100 wide gives 230 to 330 units,
// or 460 to 660 px.
const LayoutCase kLayoutCases[] = {
    {"StretchFillsTheScreen", {1080, 1920}, 1.f, std::nullopt, Stretch(), {0, 0}, {1080, 1920}},
    {"PointAnchorAtTheCentre", {1080, 1920}, 1.f, std::nullopt, {.size = {200, 100}}, {440, 910}, {640, 1010}},
    {"BottomLeftCornerWithOffset",
     {1080, 1920},
     1.f,
     std::nullopt,
     {.anchorMin = Vec2(0.f), .anchorMax = Vec2(0.f), .pivot = Vec2(0.f), .position = {10, 20}, .size = {100, 50}},
     {10, 20},
     {110, 70}},
    {"TopRightCornerInset",
     {1080, 1920},
     1.f,
     std::nullopt,
     {.anchorMin = Vec2(1.f), .anchorMax = Vec2(1.f), .pivot = Vec2(1.f), .position = {-10, -20}, .size = {100, 50}},
     {970, 1850},
     {1070, 1900}},
    {"TopBarStretchedWithSideInsets",
     {1080, 1920},
     1.f,
     std::nullopt,
     {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -10}, .size = {-40, 100}},
     {20, 1810},
     {1060, 1910}},
    {"ScaledAboutALowerLeftPivot",
     {1080, 1920},
     1.f,
     std::nullopt,
     {.pivot = Vec2(0.f), .scale = {2, 2, 1}},
     {540, 960},
     {740, 1160}},
    {"QuarterTurnAboutTheCentre",
     {1080, 1920},
     1.f,
     std::nullopt,
     {.size = {200, 100}, .rotation = 90.f},
     {490, 860},
     {590, 1060}},
    {"ScaleFactorTwoDoublesCanvasUnits", {1080, 1920}, 2.f, std::nullopt, {.size = {100, 50}}, {440, 910}, {640, 1010}},
    {"ScaleFactorHalfWithStretchInsets",
     {1080, 1920},
     0.5f,
     std::nullopt,
     {.anchorMin = Vec2(0.f), .anchorMax = Vec2(1.f), .size = {-100, -100}},
     {25, 25},
     {1055, 1895}},
    {"LandscapeScreenTopRight",
     {1920, 1080},
     1.f,
     std::nullopt,
     {.anchorMin = Vec2(1.f), .anchorMax = Vec2(1.f), .pivot = Vec2(1.f)},
     {1820, 980},
     {1920, 1080}},
    {"StretchInsideAPointParent",
     {1080, 1920},
     1.f,
     RectSetup{.anchorMin = Vec2(0.f),
               .anchorMax = Vec2(0.f),
               .pivot = Vec2(0.f),
               .position = {100, 200},
               .size = {400, 300}},
     {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .size = {-20, -20}},
     {310, 210},
     {490, 490}},
    {"CornerOfAHalfScaledParent",
     {1080, 1920},
     1.f,
     RectSetup{.size = {400, 400}, .scale = {0.5f, 0.5f, 1}},
     {.anchorMin = Vec2(1.f), .anchorMax = Vec2(1.f), .pivot = Vec2(1.f)},
     {590, 1010},
     {640, 1060}},
    {"NestedUnderScaleFactorTwo",
     {1080, 1920},
     2.f,
     RectSetup{.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = Vec2(0.f)},
     {.position = {10, 0}},
     {460, 380},
     {660, 580}},
    {"ChildOfARotatedParentTurnsWithIt",
     {1080, 1920},
     1.f,
     RectSetup{.size = {400, 200}, .rotation = 90.f},
     {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}, .size = {100, 50}},
     {515, 1060},
     {565, 1160}},
};

// The case names become part of the test names, so googletest wants them unique and made of
// letters and digits, with no spaces.
INSTANTIATE_TEST_SUITE_P(Ui, RectLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(Ui, RectWorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = MakeRect(
        "rect", &canvas.transform(),
        {.anchorMin = Vec2(0.f), .anchorMax = Vec2(0.f), .pivot = Vec2(0.f), .position = {10, 20}, .size = {100, 50}});
    // Callers index these corners by number, so the order is a contract: clockwise from the bottom
    // left, with index 2 opposite index 0.
    const auto corners = rt.GetWorldCorners();
    ExpectNear(Vec2(corners[0]), {10, 20}, "bottom left");
    ExpectNear(Vec2(corners[1]), {10, 70}, "top left");
    ExpectNear(Vec2(corners[2]), {110, 70}, "top right");
    ExpectNear(Vec2(corners[3]), {110, 20}, "bottom right");
    // The local rect is measured from the pivot, not from the parent. With the pivot in the lower
    // left corner it starts at 0, 0, and the offset of 10, 20 does not show.
    EXPECT_EQ(rt.rect(), (Rect{0, 0, 100, 50}));
}

// Each change is made somewhere above the child or on the screen, and the child is read straight
// after it with no Step. A cached layout that missed one of these changes would give the old
// numbers.
TEST_F(Ui, RectLayoutFollowsEveryChangeUpTheChainAtOnce) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& parent = MakeRect("parent", &canvas.transform(), {.size = {400, 400}});
    RectTransform& child = MakeRect("child", &parent.transform(), Stretch());
    // The parent's 400 units are centred on 540, 960, so the lower left corner is at 340, 760.
    ExpectNear(child.screenRect().min(), {340, 760}, "before");

    parent.anchoredPosition = {100, 0};
    ExpectNear(child.screenRect().min(), {440, 760}, "parent moved");
    Screen::SetSize(2160, 3840);
    // The centre is now 1080, 1920; adding the offset of 100 and taking off half the size gives
    // 980, 1720.
    ExpectNear(child.screenRect().min(), {980, 1720}, "screen grew");
    canvas.SetScaleFactor(2.f);
    // The canvas shrinks to 1080 by 1920 units with its centre at 540, 960. The corner lies at
    // 440, 760 units, which is 880, 1520 px.
    ExpectNear(child.screenRect().min(), {880, 1520}, "scale factor");
    ExpectNear(child.screenRect().size(), {800, 800}, "scale factor size");
    parent.transform().SetLocalScale({0.5f, 0.5f, 1.f});
    ExpectNear(child.screenRect().size(), {400, 400}, "parent scaled");
}

TEST_F(Ui, RectOnTheRootCanvasObjectIsDrivenToCoverTheScreen) {
    Canvas& canvas = MakeCanvas("canvas");
    canvas.SetScaleFactor(2.f);
    RectTransform& root = canvas.gameObject().AddComponent<RectTransform>();
    // These values must have no effect: the rect on a root canvas is given its size and place by
    // the canvas. Oddly chosen numbers make it plain if they leak through.
    root.sizeDelta = {5, 5};
    root.anchoredPosition = {300, 300};
    RectTransform& child = MakeRect("child", &root.transform(), Stretch());

    // In canvas units the screen is halved by the factor of 2, while the screen rect below is back
    // in full pixels.
    ExpectNear(root.size(), {540, 960}, "canvas units");
    ExpectNear(root.screenRect().min(), {0, 0}, "root min");
    ExpectNear(root.screenRect().max(), {1080, 1920}, "root max");
    ExpectNear(child.screenRect().max(), {1080, 1920}, "child max");
    EXPECT_EQ(child.parentRect(), &root);
}

TEST_F(Ui, RectSetSizeWithCurrentAnchorsKeepsTheAnchors) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = MakeRect("rect", &canvas.transform(), {.anchorMin = {0, 0.5f}, .anchorMax = {0.5f, 0.5f}});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.f);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80.f);
    // The horizontal anchors span half of the 1080 wide canvas, so 540 comes off and the stored
    // delta is -240. The vertical anchors coincide, so there the delta is simply the size, 80.
    EXPECT_FLOAT_EQ(rt.sizeDelta.x, 300.f - 540.f);
    ExpectNear(rt.size(), {300, 80}, "size");
    EXPECT_EQ(rt.anchorMax, Vec2(0.5f, 0.5f));
}

// --- screen and scaling -------------------------------------------------------------------------------

TEST_F(Ui, ScreenIsPortraitByDefaultAndEveryEngineRunStartsThere) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Screen::SetSize(800, 600);
    // Follows a valid size on purpose: refusing the zero must keep 800 by 600 and log one warning,
    // not fall back to the default.
    Screen::SetSize(0, 600);
    EXPECT_EQ(Screen::size(), Vec2(800, 600)) << "a zero size is refused";
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    // The screen size is static state, so unless a new engine run reset it, one test's size would
    // carry over into the next.
    Restart();
    EXPECT_EQ(Screen::size(), Vec2(1080, 1920));
}

struct ScalerCase {
    const char* name;
    Vec2 screen;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    // Weighs the two ratios of screen to reference: 0 follows the width, 1 the height.
    float matchWidthOrHeight;
    float expected;
};

class CanvasScaling : public Ui, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaling, ScaleFactorFromTheReferenceResolution) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& canvas = MakeCanvas("canvas");
    CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    scaler.screenMatchMode = c.match;
    scaler.matchWidthOrHeight = c.matchWidthOrHeight;
    // Set for every case, although only the constant pixel size row may use it. The other rows
    // would be visibly wrong if this 3 got into their result.
    scaler.scaleFactor = 3.f;
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
    // The canvas must cover the same screen in its own units, so its size is the screen divided by
    // the factor.
    ExpectNear(canvas.size(), c.screen / c.expected, "canvas size");
}

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;
// The reference of 1080 by 1920 is the scaler's own default, as the test sets none. The wide
// screen has ratios 2 for the width and 1 for the height: Expand takes the smaller, Shrink the
// larger, and an even blend multiplies their square roots, giving 1.414 and not the average 1.5.
const ScalerCase kScalerCases[] = {
    {"ReferenceScreen", {1080, 1920}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 1.f},
    {"HalfScreen", {540, 960}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 0.5f},
    {"WideFollowingWidth", {2160, 1920}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.f, 2.f},
    {"WideFollowingHeight", {2160, 1920}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1.f, 1.f},
    {"WideBlendedGeometrically",
     {2160, 1920},
     Mode::ScaleWithScreenSize,
     Match::MatchWidthOrHeight,
     0.5f,
     std::sqrt(2.f)},
    {"WideExpandKeepsAllOnScreen", {2160, 1920}, Mode::ScaleWithScreenSize, Match::Expand, 0.5f, 1.f},
    {"WideShrinkCoversTheScreen", {2160, 1920}, Mode::ScaleWithScreenSize, Match::Shrink, 0.5f, 2.f},
    {"ConstantPixelSize", {540, 960}, Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0.5f, 3.f},
};

INSTANTIATE_TEST_SUITE_P(Ui, CanvasScaling, ::testing::ValuesIn(kScalerCases),
                         [](const ::testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

TEST_F(Ui, CanvasScalerFollowsTheScreenAndANestedCanvasTakesTheRootScale) {
    Canvas& canvas = MakeCanvas("canvas");
    canvas.gameObject().AddComponent<CanvasScaler>();
    Screen::SetSize(540, 960);
    // As wide as the reference, so on a half-size screen it must come out exactly as wide as the
    // screen: 1080 * 0.5 = 540.
    RectTransform& panel = MakeRect("panel", &canvas.transform(), {.size = {1080, 200}});
    ExpectNear(panel.screenRect().size(), {540, 100}, "half screen");

    Canvas& nested = panel.gameObject().AddComponent<Canvas>();
    // Ignored: a nested canvas takes the 0.5 of its root. If both factors applied, the panel would
    // be drawn at the wrong size.
    nested.SetScaleFactor(4.f);
    EXPECT_FLOAT_EQ(nested.scaleFactor(), 0.5f);
    EXPECT_EQ(&nested.rootCanvas(), &canvas);
    ExpectNear(panel.screenRect().size(), {540, 100}, "nested canvas lays out like a rect");
}

// --- screen points and local points -------------------------------------------------------------------

class RectTransformUtilityTest : public Ui {};

// Goes through the conversion both ways for a plain rect, one with unequal scale and one turned
// inside a turned parent, so a step left out or done in the wrong order in either direction shows
// up.
TEST_F(RectTransformUtilityTest, ScreenAndLocalPointsRoundTripThroughScaleRotationNestingAndScaleFactor) {
    Canvas& canvas = MakeCanvas("canvas");
    canvas.SetScaleFactor(1.5f);
    RectTransform& parent =
        MakeRect("parent", &canvas.transform(), {.position = {-50, 120}, .size = {500, 300}, .rotation = 30.f});
    RectTransform* rects[] = {
        &MakeRect("plain", &canvas.transform(), {.pivot = {0.2f, 0.7f}, .position = {33, -80}, .size = {300, 90}}),
        &MakeRect("scaled", &canvas.transform(),
                  {.anchorMin = Vec2(0.f), .anchorMax = Vec2(0.f), .size = {80, 80}, .scale = {2, 0.5f, 1}}),
        &MakeRect("nested", &parent.transform(),
                  {.anchorMin = {0, 0},
                   .anchorMax = {0.5f, 1},
                   .pivot = {1, 0},
                   .size = {-10, 0},
                   .scale = {1.25f, 1.25f, 1},
                   .rotation = -75.f}),
    };
    // Some points lie outside some of the rects, such as 140, 3 for the one 80 wide. Converting a
    // point does not require it to be inside.
    const Vec2 points[] = {{0, 0}, {-30, 12.5f}, {47, -49}, {140, 3}};
    for (RectTransform* r : rects) {
        const RectTransform& rt = *r;
        SCOPED_TRACE(rt.name());
        for (Vec2 local : points) {
            const Vec2 screen = rt.LocalToScreenPoint(local);
            // No probe point has this value, so a call that reports success without writing its
            // result is caught.
            Vec2 back{-999.f};
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, nullptr, back));
            ExpectNear(back, local, "local -> screen -> local");
        }
        Vec2 centre;
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, rt.screenRect().center(), nullptr, centre));
        // Starts from a screen point this time. The first loop alone would also pass if both
        // conversions shared the same mistake in opposite directions.
        ExpectNear(rt.LocalToScreenPoint(centre), rt.screenRect().center(), "screen -> local -> screen");
        // Ties three sources together: the corner list, the local rect and the point conversion
        // must agree on the top right corner.
        ExpectNear(Vec2(rt.GetWorldCorners()[2]), rt.LocalToScreenPoint(rt.rect().max()), "top right corner");
    }
}

// The lower and left edges belong to the rect and the upper and right ones do not, so two rects
// side by side never both claim the point on their common edge.
TEST_F(RectTransformUtilityTest, ContainsIsHalfOpenAndFollowsRotation) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& corner = MakeRect(
        "corner", &canvas.transform(),
        {.anchorMin = Vec2(0.f), .anchorMax = Vec2(0.f), .pivot = Vec2(0.f), .position = {10, 20}, .size = {100, 50}});
    // After the quarter turn it covers 490 to 590 across and 860 to 1060 up. That is why 620, 960
    // is outside, though it would be inside unturned, and 540, 1050 is inside, though it would be
    // outside unturned.
    RectTransform& turned = MakeRect("turned", &canvas.transform(), {.size = {200, 100}, .rotation = 90.f});
    struct Probe {
        RectTransform* rect;
        Vec2 point;
        bool inside;
    } probes[] = {
        {&corner, {10, 20}, true},     {&corner, {109.9f, 69.9f}, true}, {&corner, {110, 70}, false},
        {&corner, {60, 19.9f}, false}, {&turned, {540, 960}, true},      {&turned, {580, 960}, true},
        {&turned, {620, 960}, false},  {&turned, {540, 1050}, true},     {&turned, {540, 1070}, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*p.rect, p.point), p.inside)
            << p.rect->name() << " at " << Fmt(p.point);
}

TEST_F(RectTransformUtilityTest, AFlattenedRectHasNoLocalPointAndTheCameraPlaceholderProjectsNothing) {
    Canvas& canvas = MakeCanvas("canvas");
    // A zero scale in x squeezes all local x values onto one line, so there is no way back from
    // the screen to a single local point.
    RectTransform& flat = MakeRect("flat", &canvas.transform(), {.scale = {0, 1, 1}});
    Vec2 local{7.f, 7.f};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(flat, {540, 960}, nullptr, local));
    // On failure the output keeps what the caller had in it, so the return value must be checked
    // before the point is used.
    EXPECT_EQ(local, Vec2(7.f, 7.f));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(flat, {540, 960}));

    Vec2 screen{0.f};
    // With no camera, world x and y are the screen point already and z is dropped. Passing a
    // camera transform yields no point at all.
    EXPECT_TRUE(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 5}, screen));
    EXPECT_EQ(screen, Vec2(12, 34)) << "overlay space is screen pixels";
    EXPECT_FALSE(RectTransformUtility::WorldToScreenPoint(&canvas.transform(), {12, 34, 5}, screen));
}

// --- clicks -------------------------------------------------------------------------------------------

class ButtonClick : public Ui {};

// The helper's counter is the first listener, followed by 2 and 3. Extra frames after the release
// show that one click is reported once.
TEST_F(ButtonClick, DownAndUpOnTheSameButtonRunsEachListenerOnceInOrder) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas.transform(), "play", {540, 300}, {200, 100}, &clicks);
    std::vector<int> order;
    button.onClick.AddListener([&] { order.push_back(2); });
    button.onClick.AddListener([&] { order.push_back(3); });

    // Press and release are at different points, both within 440 to 640 by 250 to 350. A click
    // needs the same button, not the same spot.
    Press({500, 280});
    Step();
    EXPECT_EQ(clicks, 0) << "nothing before the release";
    EXPECT_TRUE(button.isPressed());
    Release({620, 320});
    Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    EXPECT_FALSE(button.isPressed());
}

TEST_F(ButtonClick, DownOnOneButtonAndUpOnAnotherClicksNeither) {
    Canvas& canvas = MakeCanvas("canvas");
    int left = 0, right = 0;
    MakeButton(canvas.transform(), "left", {300, 300}, {200, 100}, &left);
    MakeButton(canvas.transform(), "right", {780, 300}, {200, 100}, &right);
    Press({300, 300});
    Step();
    // Moves onto the other button while held. That one never saw the press, so a release on it is
    // no click for it either.
    MoveTo({780, 300});
    Step();
    Release({780, 300});
    Step();
    EXPECT_EQ(left + right, 0);
    Press({300, 300});
    Step();
    // A second way to miss: the release is over empty canvas instead of another button.
    Release({300, 900});
    Step();
    EXPECT_EQ(left + right, 0) << "released over no button";
}

// Leaving the button does not cancel the press. What counts is the object under the pointer at the
// press and at the release; where it went in between does not matter.
TEST_F(ButtonClick, DraggedOffAndBackOnBeforeTheReleaseStillClicks) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, &clicks);
    Press({540, 300});
    Step();
    MoveTo({540, 900});
    Step();
    MoveTo({560, 310});
    Step();
    Release({560, 310});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, PressAndReleaseInOneFrameIsAClick) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, &clicks);
    // Both arrive before a single Step, as with a quick tap on a slow frame. Looking just at the
    // final state of the pointer would miss the click.
    Press({540, 300});
    Release({540, 300});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, ALabelOnTheButtonPassesItsPressToTheButton) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, &clicks);
    MakeRect("label", &button.transform(), Stretch()).gameObject().AddComponent<Text>().text = "OK";
    Tap({540, 300});
    EXPECT_EQ(clicks, 1);
    // The label really is the topmost hit. The click arrives because the press climbs from the
    // object hit to the nearest parent that handles it.
    EXPECT_EQ(UiSystem::Current().Raycast({540, 300})->name(), "label");
}

struct UnclickableCase {
    const char* name;
    // Applied after both buttons exist, so each case changes one thing about a setup that would
    // otherwise click.
    std::function<void(Button& top, Canvas& canvas)> make;
    /// The button under the top one gets the click (the top one is not hit at all).
    bool reachesBelow;
};

class ButtonUnclickable : public Ui, public ::testing::WithParamInterface<UnclickableCase> {};

// Stacks a small button on a larger one and taps the middle of both. The lower counter tells a tap
// that was swallowed from one that passed through.
TEST_P(ButtonUnclickable, DoesNotFire) {
    Canvas& canvas = MakeCanvas("canvas");
    int below = 0, top = 0;
    MakeButton(canvas.transform(), "below", {540, 960}, {600, 600}, &below);
    Button& button = MakeButton(canvas.transform(), "top", {540, 960}, {200, 100}, &top);
    GetParam().make(button, canvas);
    Tap({540, 960});
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, GetParam().reachesBelow ? 1 : 0);
}

// Whatever takes the image out of hit testing lets the tap through to the button below. A button
// that is disabled or not interactable still has its image in the way, so the tap stops there. The
// canvas rows say false for another reason: the canvas takes both buttons down with it.
const UnclickableCase kUnclickable[] = {
    {"InactiveObject", [](Button& b, Canvas&) { b.gameObject().SetActive(false); }, true},
    {"DisabledButton", [](Button& b, Canvas&) { b.SetEnabled(false); }, false},
    {"NotInteractable", [](Button& b, Canvas&) { b.interactable = false; }, false},
    {"GroupNotInteractable",
     [](Button& b, Canvas&) { b.gameObject().AddComponent<CanvasGroup>().interactable = false; }, false},
    {"ImageNotARaycastTarget", [](Button& b, Canvas&) { b.GetComponent<Image>()->raycastTarget = false; }, true},
    {"ImageDisabled", [](Button& b, Canvas&) { b.GetComponent<Image>()->SetEnabled(false); }, true},
    {"CanvasDisabled", [](Button&, Canvas& c) { c.SetEnabled(false); }, false},
    {"CanvasInactive", [](Button&, Canvas& c) { c.gameObject().SetActive(false); }, false},
};

INSTANTIATE_TEST_SUITE_P(Ui, ButtonUnclickable, ::testing::ValuesIn(kUnclickable),
                         [](const ::testing::TestParamInfo<UnclickableCase>& info) {
                             return std::string(info.param.name);
                         });

// Tries the two halves separately: first interactable at the press but not at the release, then
// the other way round. Neither clicks, and the plain tap at the end shows that the button still
// works afterwards.
TEST_F(ButtonClick, MustBeInteractableAtBothTheDownAndTheUp) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, &clicks);
    Press({540, 300});
    Step();
    button.interactable = false;
    Release({540, 300});
    Step();
    Press({540, 300});
    Step();
    button.interactable = true;
    Release({540, 300});
    Step();
    EXPECT_EQ(clicks, 0);
    Tap({540, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, ListenerRemovingItselfRunsOnceAndTheOthersStillRun) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0, once = 0;
    Button& button = MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, nullptr);
    // Declared before the listener that uses it: the lambda holds it by reference and reads it at
    // click time, when the assignment below has been made.
    Button::ClickEvent::ListenerId self = 0;
    self = button.onClick.AddListener([&] {
        ++once;
        // Removes the listener that is running right now. The click must still reach the listener
        // after it and must not skip it because the list became shorter.
        EXPECT_TRUE(button.onClick.RemoveListener(self));
    });
    button.onClick.AddListener([&] { ++clicks; });
    Tap({540, 300});
    Tap({540, 300});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.onClick.RemoveListener(self)) << "already gone";
    button.onClick.RemoveAllListeners();
    Tap({540, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClick, ListenerAddedDuringAClickRunsFromTheNextClick) {
    Canvas& canvas = MakeCanvas("canvas");
    int added = 0;
    Button& button = MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, nullptr);
    button.onClick.AddListener([&] {
        // Four at once, to make the list grow while it is being walked.
        for (int i = 0; i < 4; ++i) button.onClick.AddListener([&added] { ++added; });
    });
    Tap({540, 300});
    EXPECT_EQ(added, 0);
    // The first listener and its four. The second tap runs those four and adds four more that have
    // to wait in turn, so the counter ends at 4 and not 8.
    EXPECT_EQ(button.onClick.listenerCount(), 5u);
    Tap({540, 300});
    EXPECT_EQ(added, 4);
}

TEST_F(ButtonClick, ListenerDestroyingTheButtonAndClearingItsListenersIsSafe) {
    Canvas& canvas = MakeCanvas("canvas");
    int after = 0;
    Button& button = MakeButton(canvas.transform(), "close", {540, 300}, {200, 100}, nullptr);
    // Captured by value in the listener and null once the button is gone, unlike a plain
    // reference, which would dangle.
    Ref<Button> ref(button);
    button.onClick.AddListener([ref] {
        GameObject::Destroy(&ref->gameObject());
        // Uses the button after Destroy, so this relies on destruction waiting at least until the
        // listener returns. It also drops the listener that is running, along with the one still
        // to come.
        ref->onClick.RemoveAllListeners();
    });
    button.onClick.AddListener([&after] { ++after; });
    Tap({540, 300});
    EXPECT_EQ(after, 1) << "the click runs the listeners it started with";
    EXPECT_EQ(ref, nullptr);
    Tap({540, 300});
    EXPECT_EQ(after, 1);
}

TEST_F(ButtonClick, ButtonDestroyedWhileHeldGetsNoClick) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas.transform(), "ok", {540, 300}, {200, 100}, &clicks);
    Press({540, 300});
    Step();
    // Destroyed between press and release. The stored pressed object has to become null in the
    // next frame, or the release would be sent to a dead object.
    GameObject::Destroy(&button.gameObject());
    Step();
    EXPECT_EQ(UiSystem::Current().pressedObject(), nullptr);
    Release({540, 300});
    Step();
    EXPECT_EQ(clicks, 0);
}

// --- shields and canvas groups ------------------------------------------------------------------------

TEST_F(Ui, FullScreenShieldOnTopBlocksTheButtonBelowUntilItGoes) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(canvas.transform(), "play", {540, 300}, {200, 100}, &clicks);
    // Made after the button, so it is the later sibling and lies on top.
    Image& shield = FullScreenImage(canvas.transform(), "shield");
    shield.color = {0, 0, 0, 0};

    Tap({540, 300});
    EXPECT_EQ(clicks, 0) << "a clear shield blocks too";
    // A spot far from the button, where the shield is the only thing to hit.
    MoveTo({10, 10});
    Step();
    EXPECT_TRUE(UiSystem::Current().IsPointerOverUi());

    shield.transform().SetAsFirstSibling();
    Tap({540, 300});
    EXPECT_EQ(clicks, 1) << "drawn first, the shield lies under the button";
    // Put back on top before it is switched off, so the next click gets through because the shield
    // is inactive and not because of its place.
    shield.transform().SetAsLastSibling();
    shield.gameObject().SetActive(false);
    Tap({540, 300});
    EXPECT_EQ(clicks, 2);
    MoveTo({10, 10});
    Step();
    EXPECT_FALSE(UiSystem::Current().IsPointerOverUi());
}

TEST_F(Ui, CanvasGroupAlphaMultipliesDownTheTreeUpToAGroupThatIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& popup = MakeRect("popup", &canvas.transform(), Stretch());
    RectTransform& panel = MakeRect("panel", &popup.transform(), Stretch());
    Image& image = FullScreenImage(panel.transform(), "image");
    image.color = {1, 1, 1, 0.8f};
    CanvasGroup& outer = popup.gameObject().AddComponent<CanvasGroup>();
    CanvasGroup& inner = panel.gameObject().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    // The alphas multiply: 0.8 * 0.5 * 0.5 = 0.2. With the inner group disabled, one factor of 0.5
    // drops out and 0.4 is left.
    EXPECT_FLOAT_EQ(image.effectiveColor().a, 0.2f);
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.effectiveColor().a, 0.4f);
    inner.SetEnabled(true);
    inner.ignoreParentGroups = true;
    // 0.4 again, but by another route: this time the inner group counts and the outer one is shut
    // out.
    EXPECT_FLOAT_EQ(image.effectiveColor().a, 0.4f);

    inner.ignoreParentGroups = false;
    Tween::Float(&outer, 1.f, 0.f, 0.5f, [&outer](float a) { outer.alpha = a; });
    // Runs past the half second of the fade, so the exact end value 0 has been set.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(image.effectiveColor().a, 0.f) << "a fade is a tween of the group's alpha";
    // Groups affect only the effective colour. The image keeps its own, so fading back in needs no
    // remembered value.
    EXPECT_EQ(image.color.a, 0.8f);
}

TEST_F(Ui, CanvasGroupThatDoesNotBlockRaycastsLetsClicksThrough) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(canvas.transform(), "play", {540, 300}, {200, 100}, &clicks);
    RectTransform& shield = MakeRect("shield", &canvas.transform(), Stretch());
    // The image is a child of the object with the group, which shows that the group's setting
    // reaches down the tree.
    FullScreenImage(shield.transform(), "dim");
    CanvasGroup& group = shield.gameObject().AddComponent<CanvasGroup>();
    Tap({540, 300});
    EXPECT_EQ(clicks, 0);
    group.blocksRaycasts = false;
    Tap({540, 300});
    EXPECT_EQ(clicks, 1);
    // Checked away from the button: with the shield let through there is nothing left to hit.
    EXPECT_EQ(UiSystem::Current().Raycast({10, 10}), nullptr);
}

// --- pointer handlers ---------------------------------------------------------------------------------

/// Writes every pointer event it gets, with positions.
class Recorder : public Behaviour, public IPointerHandler {
public:
    // Kept in order of arrival and not cleared between presses, so tests compare the whole history
    // or its length.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }

private:
    void Note(const char* what, const PointerEventData& d) {
        // Gives the current position, the place of the press and the step since the last position,
        // so one string comparison covers all three.
        events.push_back(std::string(what) + " " + Fmt(d.position) + " from " + Fmt(d.pressPosition) + " by " +
                         Fmt(d.delta));
    }
};

TEST_F(Ui, PointerHandlerGetsDownDragsAndUpWithScreenPositions) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& area = FullScreenImage(canvas.transform(), "touch area");
    Recorder& recorder = area.gameObject().AddComponent<Recorder>();
    Press({100, 200});
    Step();
    EXPECT_EQ(UiSystem::Current().pressedObject(), &area.gameObject());
    MoveTo({150, 260});
    // Two frames with one move: the second frame must add no drag, since the pointer stood still.
    Step(2);
    MoveTo({160, 270});
    Step();
    // Moves and lifts in one go. The last 10, 10 is reported with the up and the click and not as
    // another drag.
    Release({170, 280});
    Step();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "down 100,200 from 100,200 by 0,0",
                                   "drag 150,260 from 100,200 by 50,60",
                                   "drag 160,270 from 100,200 by 10,10",
                                   "up 170,280 from 100,200 by 10,10",
                                   "click 170,280 from 100,200 by 10,10",
                               }));
    EXPECT_EQ(UiSystem::Current().pressedObject(), nullptr);
}

TEST_F(Ui, PointerEventsArriveBeforeNavigationEvenWhenNavigationHookedFirst) {
    std::size_t eventsAtNavigation = 0;
    // Filled in after the hook is installed but before the first Step, which is when the hook
    // reads it.
    Recorder* recorder = nullptr;
    // Hooked before the first canvas makes the event system: only the stage order puts UI first.
    engine->AddStageHook(Engine::Stage::Navigation, [&] { eventsAtNavigation = recorder->events.size(); });
    Canvas& canvas = MakeCanvas("canvas");
    recorder = &FullScreenImage(canvas.transform(), "touch area").gameObject().AddComponent<Recorder>();
    Press({100, 200});
    Step();
    EXPECT_EQ(eventsAtNavigation, 1u) << "the press reached its handler before the navigation stage";
}

TEST_F(Ui, PressGoesToTheNearestEnabledHandlerAboveTheHitAndItsUpComesWhereverTheRelease) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = MakeRect("panel", &canvas.transform(), Stretch());
    // The panel has no image and cannot be hit itself. Its recorder receives a press only when one
    // climbs up from the icon.
    Recorder& outer = panel.gameObject().AddComponent<Recorder>();
    Image& icon = MakeRect("icon", &panel.transform(), {.size = {100, 100}}).gameObject().AddComponent<Image>();
    Recorder& inner = icon.gameObject().AddComponent<Recorder>();

    Press({540, 960});
    Step();
    // The up still goes to the icon that took the press, so a handler can end what it began. The
    // click is left out because the pointer is no longer over it.
    Release({0, 0});
    Step();
    EXPECT_EQ(inner.events,
              (std::vector<std::string>{"down 540,960 from 540,960 by 0,0", "up 0,0 from 540,960 by -540,-960"}))
        << "released off the icon: an up but no click";
    EXPECT_TRUE(outer.events.empty());

    // The icon's image is still hit, but its handler is passed over and the search goes on to the
    // panel, which now gets all three events.
    inner.SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(outer.events.size(), 3u) << "down, up, click";
    EXPECT_EQ(inner.events.size(), 2u);
}

/// A joystick that shows its base under the finger: a full-screen touch area that moves its child.
class FloatingJoystick : public Behaviour, public IPointerHandler {
public:
    // Set by whoever adds the component, and both are needed before the first press, as the
    // handlers use them unchecked.
    Ref<RectTransform> area, base;
    void OnPointerDown(PointerEventData& d) override {
        Vec2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, d.position, nullptr, local)) return;
        // The local point counts from the area's pivot and the anchored position from the base's
        // anchors. Both are in the middle of the area here, so the one can be used as the other;
        // with other anchors the difference would have to be added.
        base->anchoredPosition = local;
        base->gameObject().SetActive(true);
    }
    void OnPointerUp(PointerEventData&) override { base->gameObject().SetActive(false); }
};

TEST_F(Ui, FloatingJoystickBaseAppearsUnderTheFinger) {
    Canvas& canvas = MakeCanvas("canvas");
    canvas.SetScaleFactor(2.f);
    Image& area = FullScreenImage(canvas.transform(), "joystick");
    RectTransform& base = MakeRect("base", &area.transform(), {.size = {120, 120}});
    base.gameObject().SetActive(false);
    FloatingJoystick& joystick = area.gameObject().AddComponent<FloatingJoystick>();
    joystick.area = area.rectTransform();
    // The base was hidden before the joystick was wired up, so seeing it active later is the work
    // of the press.
    joystick.base = &base;

    Press({300, 500});
    Step();
    ASSERT_TRUE(base.gameObject().activeInHierarchy());
    // At factor 2 the press lies at (300 - 540) / 2 = -120 and (500 - 960) / 2 = -230 units from
    // the middle, and the base set there is drawn at 300, 500 again.
    ExpectNear(base.screenRect().center(), {300, 500}, "base under the finger");
    ExpectNear(base.screenRect().size(), {240, 240}, "in canvas units at scale factor 2");
    Release({300, 500});
    Step();
    EXPECT_FALSE(base.gameObject().activeInHierarchy());
}

// --- canvases -----------------------------------------------------------------------------------------

TEST_F(Ui, CanvasWithTheHigherSortingOrderIsHitFirst) {
    // Made first yet given the higher order, so creation order alone would put the other canvas on
    // top and fail the first tap.
    Canvas& hud = MakeCanvas("hud", 1);
    Canvas& popup = MakeCanvas("popup", 0);
    int hudClicks = 0, popupClicks = 0;
    MakeButton(hud.transform(), "hud button", {540, 960}, {400, 400}, &hudClicks);
    MakeButton(popup.transform(), "popup button", {540, 960}, {400, 400}, &popupClicks);

    Tap({540, 960});
    EXPECT_EQ(hudClicks, 1);
    // Changed while running: the next tap must already follow the new order.
    popup.sortingOrder = 5;
    Tap({540, 960});
    EXPECT_EQ(popupClicks, 1);
    popup.SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(hudClicks, 2);

    std::vector<Canvas*> order;
    popup.SetEnabled(true);
    UiSystem::Current().GetCanvasesInDrawOrder(order);
    // Draw order goes from the bottom up, so the canvas hit first is the last in this list.
    EXPECT_EQ(order, (std::vector<Canvas*>{&hud, &popup}));
    EXPECT_EQ(UiSystem::Current().canvasCount(), 2u);
}

// Both canvases keep order 0, so the later one wins the first tap. Switching the other off and on
// again counts as enabling it anew, which lifts it to the top for the second.
TEST_F(Ui, CanvasesOfEqualOrderPutTheOneEnabledLaterOnTop) {
    Canvas& a = MakeCanvas("a");
    Canvas& b = MakeCanvas("b");
    int aClicks = 0, bClicks = 0;
    MakeButton(a.transform(), "a", {540, 960}, {400, 400}, &aClicks);
    MakeButton(b.transform(), "b", {540, 960}, {400, 400}, &bClicks);
    Tap({540, 960});
    a.SetEnabled(false);
    a.SetEnabled(true);
    Tap({540, 960});
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(aClicks, 1);
}

TEST_F(Ui, NestedCanvasIsSortedOnItsOwnAndLeftOutOfItsParentsGraphics) {
    Canvas& root = MakeCanvas("root");
    int nestedClicks = 0, laterClicks = 0;
    RectTransform& holder = MakeRect("holder", &root.transform(), Stretch());
    Canvas& nested = holder.gameObject().AddComponent<Canvas>();
    nested.sortingOrder = 3;
    Button& inNested = MakeButton(holder.transform(), "in nested", {540, 960}, {400, 400}, &nestedClicks);
    // In the hierarchy this button comes after the nested canvas and would cover it, if the
    // sorting order did not decide first.
    Button& later = MakeButton(root.transform(), "later sibling", {540, 960}, {400, 400}, &laterClicks);

    Tap({540, 960});
    EXPECT_EQ(nestedClicks, 1) << "its sorting order puts it above the later sibling";
    std::vector<Graphic*> graphics;
    root.GetGraphics(graphics);
    // The image inside the nested canvas is missing here and listed by that canvas alone, so no
    // graphic is handled twice.
    EXPECT_EQ(graphics, (std::vector<Graphic*>{later.GetComponent<Image>()}));
    // Emptied by hand so that nothing from the root can be left in the second list.
    graphics.clear();
    nested.GetGraphics(graphics);
    EXPECT_EQ(graphics, (std::vector<Graphic*>{inNested.GetComponent<Image>()}));
    nested.SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(laterClicks, 1) << "a disabled nested canvas hides its tree";
    EXPECT_EQ(nestedClicks, 1);
}

// Parents come before their children and a whole subtree before the next sibling: panel, then its
// title, then front. The raycast picks the last of these, since what is drawn last lies on top.
TEST_F(Ui, CanvasListsItsGraphicsInHierarchyOrderSkippingInactiveAndDisabled) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& back = FullScreenImage(canvas.transform(), "back");
    Image& panel = FullScreenImage(canvas.transform(), "panel");
    Text& title = MakeRect("title", &panel.transform(), {}).gameObject().AddComponent<Text>();
    Image& hidden = FullScreenImage(panel.transform(), "hidden");
    Image& off = FullScreenImage(panel.transform(), "off");
    Image& front = FullScreenImage(canvas.transform(), "front");
    // Two different ways to leave the list: the whole object is inactive, or just its image
    // component is disabled.
    hidden.gameObject().SetActive(false);
    off.SetEnabled(false);

    std::vector<Graphic*> graphics;
    canvas.GetGraphics(graphics);
    EXPECT_EQ(graphics, (std::vector<Graphic*>{&back, &panel, &title, &front}));
    EXPECT_EQ(UiSystem::Current().Raycast({540, 960}), &front.gameObject());
}

}  // namespace
