#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "backends/AndroidBridge.h"
#include "backends/GamepadRumble.h"
#include "backends/StandIns.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "services/AnimationCurve.h"
#include "services/MathUtils.h"
#include "services/ObjectPool.h"
#include "services/Preference.h"
#include "services/RotateArbitrary.h"
#include "services/Utils.h"
#include "tests/support/EngineTest.h"

using backends::AndroidBridge;
using Kembra::Utils;
using Vibration = AndroidBridge::Vibration;

namespace {

// The result is the angle plus or minus whole turns: 725 - 2 * 360 = 5 and -30 + 360 = 330. Both
// ends of the range can come out: 360 stays 360 and 720 stops at 360, while -360 rises to 0.
TEST(MathUtils, Clamp360BringsAnglesIntoRangeByWholeTurns) {
    struct Case {
        float angle;
        float expected;
    };
    const Case cases[] = {{-30.f, 330.f}, {725.f, 5.f},     {360.f, 360.f},  {0.f, 0.f},       {-360.f, 0.f},
                          {720.f, 360.f}, {359.5f, 359.5f}, {-0.5f, 359.5f}, {1080.25f, 0.25f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Kembra::MathUtils::Clamp360(c.angle), c.expected) << c.angle;
    // A float comparison treats -0 and 0 as equal, so the table above would let a negative zero
    // through; the sign bit has to be read separately.
    EXPECT_FALSE(std::signbit(Kembra::MathUtils::Clamp360(-360.f))) << "no negative zero";
}

TEST(MathUtils, Clamp360EndsForHugeAnglesAndGivesNaNForInfinities) {
    // Neighbouring floats of this size lie far more than 360 apart, so taking away one turn leaves
    // the value unchanged and a loop of subtractions would never end. No exact angle is meaningful
    // here, so only the range is checked.
    for (float huge : {1e30f, -1e30f, 3.4e38f}) {
        float clamped = Kembra::MathUtils::Clamp360(huge);
        EXPECT_GE(clamped, 0.f) << huge;
        EXPECT_LE(clamped, 360.f) << huge;
    }
    EXPECT_TRUE(std::isnan(Kembra::MathUtils::Clamp360(INFINITY)));
    EXPECT_TRUE(std::isnan(Kembra::MathUtils::Clamp360(-INFINITY)));
    EXPECT_TRUE(std::isnan(Kembra::MathUtils::Clamp360(NAN)));
}

// In 0xFF8000 red is 0xFF (1.0), green is 0x80 (128 / 255) and blue is 0. The three inputs differ
// only in the top byte, and alpha stays 1 whatever that byte holds.
TEST(UtilsStatics, ColorFromUintReadsRedGreenBlueAndIgnoresTheTopByte) {
    for (std::uint32_t hex : {0x12FF8000u, 0x00FF8000u, 0xFFFF8000u}) {
        engine::Color color = Utils::ColorFromUint(hex);
        EXPECT_FLOAT_EQ(color.r, 1.f) << std::hex << hex;
        EXPECT_FLOAT_EQ(color.g, 128.f / 255.f);
        EXPECT_FLOAT_EQ(color.b, 0.f);
        EXPECT_FLOAT_EQ(color.a, 1.f);
    }
    EXPECT_FLOAT_EQ(Utils::ColorFromUint(0x000033u).b, 0.2f);
}

TEST(UtilsStatics, LandDistanceIgnoresHeight) {
    // The steps are 3 along x and 4 along z, giving sqrt(9 + 16) = 5; the height difference of 7
    // plays no part.
    EXPECT_FLOAT_EQ(Utils::LandDistance({0, 5, 0}, {3, -2, 4}), 5.f);
    EXPECT_FLOAT_EQ(Utils::LandDistance({1, 0, 1}, {1, 100, 1}), 0.f);
}

TEST(AnimationCurve, IsLinearBetweenKeysAndFlatOutside) {
    // The keys are given out of time order on purpose: 0.5 gives 5 only when it is placed between
    // the keys at 0 and 1. A curve without keys evaluates to 0.
    Kembra::AnimationCurve curve({{1.f, 10.f}, {0.f, 0.f}, {2.f, 10.f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 10.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.f), 10.f);
    EXPECT_FLOAT_EQ(Kembra::AnimationCurve().Evaluate(1.f), 0.f);
}

class DeviceUtilitiesTest : public testsupport::EngineTest {
protected:
    DeviceUtilitiesTest() { backends::StandIns::Reset(); }
    ~DeviceUtilitiesTest() override {
        backends::GamepadRumble::SetOutput({});
        backends::StandIns::Reset();
    }
    static AndroidBridge& bridge() { return AndroidBridge::Instance(); }
    static Utils& utils() { return *Utils::Instance(); }
    // Calls the four levels from weakest to strongest; the expected lists are compared in this
    // order.
    static void VibrateAllFour() {
        utils().VibrateFlash();
        utils().VibrateLight();
        utils().VibrateMedium();
        utils().VibrateHeavy();
    }
};

TEST_F(DeviceUtilitiesTest, RandomCurveValueStaysWithinTheCurvesKeys) {
    Kembra::AnimationCurve rising({{2.f, 20.f}, {4.f, 40.f}});
    for (int i = 0; i < 200; ++i) {
        float value = Utils::RandomCurveValue(rising);
        EXPECT_GE(value, 20.f);
        EXPECT_LE(value, 40.f);
    }
    // With a single key the curve is flat, so whatever time is drawn the value is exactly 7.
    EXPECT_FLOAT_EQ(Utils::RandomCurveValue(Kembra::AnimationCurve({{3.f, 7.f}})), 7.f);
}

struct VibrationCase {
    const char* name;
    bool vibrationOn;
    int sdkInt;
    std::vector<Vibration> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VibrationCase; failures then show the case's name.
void PrintTo(const VibrationCase& c, std::ostream* out) { *out << c.name; }

class UtilsVibration : public DeviceUtilitiesTest, public testing::WithParamInterface<VibrationCase> {};

// Whether vibration is customizable follows the API level alone, not the switch: SwitchedOffApi33
// expects true although nothing vibrates.
TEST_P(UtilsVibration, VibratesAtEachLevelOnlyWhenSwitchedOnAndOnlyHeavyFallsBackOnOlderDevices) {
    const VibrationCase& c = GetParam();
    bridge().SetSdkInt(c.sdkInt);
    Kembra::Preference::Instance()->SetVibrationOn(c.vibrationOn);
    VibrateAllFour();
    EXPECT_EQ(bridge().Vibrations(), c.expected);
    EXPECT_EQ(utils().VibrationCustomizable(), c.sdkInt >= 26);
}

// Levels 25 and 26 sit on either side of the limit. At 26 each call leaves its own entry, duration
// in milliseconds first and then strength up to 255; at 25 only the heavy call leaves one, of 500
// ms. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, UtilsVibration,
                         testing::Values(VibrationCase{"Api26",
                                                       true,
                                                       26,
                                                       {{6, 20, false, false},
                                                        {20, 40, false, false},
                                                        {40, 100, false, false},
                                                        {80, 255, false, false}}},
                                         VibrationCase{"Api25", true, 25, {{500, 255, true, false}}},
                                         VibrationCase{"SwitchedOffApi33", false, 33, {}},
                                         VibrationCase{"SwitchedOffApi25", false, 25, {}}),
                         [](const testing::TestParamInfo<VibrationCase>& info) { return info.param.name; });

TEST_F(DeviceUtilitiesTest, TheSwitchIsReadAtEachCall) {
    VibrateAllFour();
    EXPECT_EQ(bridge().Vibrations().size(), 4u);
    Kembra::Preference::Instance()->SetVibrationOn(false);
    VibrateAllFour();
    EXPECT_EQ(bridge().Vibrations().size(), 4u);
}

TEST_F(DeviceUtilitiesTest, AMissingPluginIsLoggedAndLeavesOnlyTheStandardVibration) {
    // The failure has to be in place before the first use of utils() in this test, because the
    // class is looked up during set-up.
    bridge().FailClass(AndroidBridge::HapticsClass);
    VibrateAllFour();
    EXPECT_TRUE(log.Contains("[Utils] Haptics set-up failed: java.lang.ClassNotFoundException"));
    EXPECT_FALSE(utils().VibrationCustomizable()) << "the version step after the failed one is skipped";
    EXPECT_EQ(bridge().Vibrations(), (std::vector<Vibration>{{500, 255, true, false}}));
}

TEST_F(DeviceUtilitiesTest, VibrationsBecomeGamepadRumbleWhenAGamepadIsPresent) {
    std::vector<std::pair<float, int>> rumbles;
    // The callback holds a reference to the local `rumbles`, so the output must be emptied before
    // another test vibrates; the fixture's destructor does that. Strength arrives as a fraction of
    // 255: medium is 100 / 255 for 40 ms, heavy 255 / 255 for 80 ms.
    backends::GamepadRumble::SetOutput([&](float strength, int ms) {
        rumbles.emplace_back(strength, ms);
        return true;
    });
    utils().VibrateMedium();
    utils().VibrateHeavy();
    ASSERT_EQ(rumbles.size(), 2u);
    EXPECT_FLOAT_EQ(rumbles[0].first, 100.f / 255.f);
    EXPECT_EQ(rumbles[0].second, 40);
    EXPECT_FLOAT_EQ(rumbles[1].first, 1.f);
    EXPECT_EQ(rumbles[1].second, 80);
    EXPECT_TRUE(bridge().Vibrations()[0].rumbled);
}

TEST_F(DeviceUtilitiesTest, IsAppInstalledAsksThePackageManagerAndReleasesWhatItGot) {
    // Set-up creates handles that stay alive, so it has to happen before the baseline is taken;
    // otherwise they would count as left over from the query.
    utils();  // the plugin's own handles
    const std::size_t baseline = bridge().LiveObjects();
    bridge().SetInstalledPackages({"com.example.other"});
    EXPECT_TRUE(Utils::IsAppInstalled("com.example.other"));
    EXPECT_FALSE(Utils::IsAppInstalled("com.example.missing"));
    EXPECT_EQ(bridge().LiveObjects(), baseline);

    bridge().FailClass(std::string(Kembra::IAndroidBridge::PlayerClass));
    EXPECT_FALSE(Utils::IsAppInstalled("com.example.other")) << "an error counts as not installed";
}

TEST_F(DeviceUtilitiesTest, IsAppInstalledWithAnEmptyNameDoesNotAskThePlatform) {
    // With this class failing, a query that reached the platform would run into the error; the
    // empty log and the zero live objects show that none was made.
    bridge().FailClass(std::string(Kembra::IAndroidBridge::PlayerClass));
    log.Clear();
    EXPECT_FALSE(Utils::IsAppInstalled(""));
    EXPECT_EQ(bridge().LiveObjects(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DeviceUtilitiesTest, NonUITappedOnlyInTheFrameTheTouchBeginsAndNotOnAButton) {
    auto& canvas = engine::GameObject::Create("HUD").AddComponent<engine::Canvas>();
    auto& button = engine::RectTransform::Create("Button", &canvas.transform());
    button.anchoredPosition = {0.f, 0.f};
    button.sizeDelta = {200.f, 200.f};
    button.gameObject().AddComponent<engine::Image>();
    const engine::Vec2 onButton{540.f, 960.f};
    const engine::Vec2 offButton{100.f, 100.f};

    struct Seen {
        bool tapped, hold, released;
    };
    // Reads the three answers together for the current frame. Each Press or Release below is
    // followed by a Step before this is called.
    auto seen = [] { return Seen{Utils::NonUITapped(), Utils::NonUIHold(), Utils::TouchReleased()}; };

    Press(offButton);
    Step();
    Seen first = seen();
    EXPECT_TRUE(first.tapped);
    EXPECT_TRUE(first.hold);
    EXPECT_EQ(Utils::TouchPosition(), offButton);
    Step();
    EXPECT_FALSE(seen().tapped) << "only in the frame the touch began";
    EXPECT_TRUE(seen().hold);
    Release(offButton);
    Step();
    EXPECT_TRUE(seen().released);
    EXPECT_FALSE(seen().hold);

    Press(onButton);
    Step();
    EXPECT_FALSE(seen().tapped) << "the touch lies on a button";
    EXPECT_FALSE(seen().hold);
    Release(onButton);
    Step();
}

TEST_F(DeviceUtilitiesTest, SetLayerRecursivelyReachesInactiveDescendants) {
    auto& root = engine::GameObject::Create("Root");
    auto& child = engine::GameObject::Create("Child");
    child.transform().SetParent(&root.transform());
    auto& grandchild = engine::GameObject::Create("Grandchild");
    grandchild.transform().SetParent(&child.transform());
    // Switching off the child also makes the grandchild inactive in the hierarchy, so the walk has
    // to pass through an inactive object to reach it.
    child.SetActive(false);
    Utils::SetLayerRecursively(&root, 5);
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(child.layer(), 5);
    EXPECT_EQ(grandchild.layer(), 5);
    Utils::SetLayerRecursively(nullptr, 3);
}

TEST_F(DeviceUtilitiesTest, RotateArbitrarySpinsBySpeedTimesTheSmoothedFrameTime) {
    auto& spinner = engine::GameObject::Create("Spinner").AddComponent<Kembra::RotateArbitrary>();
    // At 90 degrees a second, 60 frames that add up to about one second turn it by 90 degrees; the
    // tolerance absorbs smoothing and rounding.
    spinner.speed = {0.f, 90.f, 0.f};
    Step(60);
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 90.f, 0.1f);
}

class ObjectPoolTest : public testsupport::EngineTest {
protected:
    ObjectPoolTest() {
        // The callback runs once for each copy made, so `made` tells new copies from reused ones.
        // It captures the fixture and must not run after the fixture is gone.
        engine::Templates::Register("Thing", [this](engine::GameObject&) { ++made; });
    }
    int made = 0;
};

TEST_F(ObjectPoolTest, HandsOutTheLastObjectHandedBackFirstThenNewCopies) {
    Kembra::ObjectPool<engine::GameObject> pool("Thing", 4);
    engine::GameObject* a = pool.Spawn();
    engine::GameObject* b = pool.Spawn();
    engine::GameObject* c = pool.Spawn();
    ASSERT_TRUE(a && b && c);
    // Three, not four: the 4 given to the pool builds no copies ahead of demand.
    EXPECT_EQ(made, 3);
    pool.Despawn(a);
    pool.Despawn(b);
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
    engine::GameObject* d = pool.Spawn();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_EQ(made, 4);
    EXPECT_TRUE(a->activeSelf()) << "the pool neither activates nor deactivates";
}

TEST_F(ObjectPoolTest, RefusesNoneAndSkipsObjectsDestroyedWhileWaiting) {
    Kembra::ObjectPool<engine::Transform> pool("Thing", 0);
    engine::Transform* a = pool.Spawn();
    engine::Transform* b = pool.Spawn();
    pool.Despawn(nullptr);
    pool.Despawn(a);
    pool.Despawn(b);
    // Destruction is completed by the Step below, so `b` may still be passed to the pool here but
    // must not be dereferenced after that Step. It still counts as waiting, which makes two with
    // `a`; the null and the second hand-back of `b` add nothing.
    engine::GameObject::Destroy(&b->gameObject());
    pool.Despawn(b);  // being destroyed: not taken
    EXPECT_EQ(pool.InactiveCount(), 2u);
    Step();
    EXPECT_EQ(pool.Spawn(), a) << "the destroyed one is skipped";
    // Nothing is waiting any more, so this makes the third copy.
    EXPECT_NE(pool.Spawn(), nullptr);
    EXPECT_EQ(made, 3);
}

}  // namespace
