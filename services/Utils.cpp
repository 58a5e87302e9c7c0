/*
 * Bridges gameplay code to the Android haptics plugin and to the engine's input, UI and random
 * services. Awake caches the activity, the plugin object and the API-level answer; the vibration
 * methods rely on these until OnDestroy releases them. Each vibration request first asks the
 * player's preference, then goes to the plugin or, for the heavy one, to the platform's own
 * vibration. The static helpers keep no state.
 */
#include "services/Utils.h"

#include <cmath>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/UiSystem.h"
#include "services/AnimationCurve.h"
#include "services/IAndroidBridge.h"
#include "services/Preference.h"

namespace Kembra {

namespace {
constexpr std::string_view kPluginClass = "com.pavrik07.utilslibrary.Utils";
constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
/// The first API level with vibrations of chosen length and strength.
constexpr int kCustomVibrationApiLevel = 26;

IAndroidBridge& Bridge() { return IAndroidBridge::Instance(); }
}  // namespace

void Utils::Awake() {
    // A failed step skips the ones after it: without the version read, only VibrateHeavy vibrates.
    try {
        // The activity comes first because createInstance takes it as its argument.
        activityContext = Bridge().GetStaticObject(IAndroidBridge::PlayerClass, "currentActivity");
        plugin = Bridge().CallStatic(kPluginClass, "createInstance", {activityContext});
        vibrationCustomizable = Bridge().GetStaticInt(kVersionClass, "SDK_INT") >= kCustomVibrationApiLevel;
    } catch (const JavaException& error) {
        engine::Log::Error(std::string("[Utils] Haptics set-up failed: ") + error.what());
    }
}

void Utils::OnDestroy() {
    Bridge().Release(plugin);
    Bridge().Release(activityContext);
    plugin = {};
    activityContext = {};
}

// Without a Preference instance vibration counts as switched off.
bool Utils::VibrationOn() {
    const Preference* preference = Preference::Instance();
    return preference && preference->VibrationOn();
}

void Utils::VibrateIfCustomizable(VibrationLevel level) {
    if (VibrationOn() && vibrationCustomizable) Vibrate(level);
}

void Utils::VibrateHeavy() {
    if (!VibrationOn()) return;
    if (vibrationCustomizable) {
        Vibrate(VibrationLevel::Heavy);
        return;
    }
    // Devices below API level 26 get this fixed vibration; the lighter levels stay silent there.
    Bridge().HandheldVibrate();
}

void Utils::Vibrate(VibrationLevel level) {
    // Heavy, for example, sends 80 ms at amplitude 255, Flash 6 ms at 20.
    Vibration vibration = VibrationOf(level);
    try {
        Bridge().Call(plugin, "Vibrate", {vibration.durationMs, vibration.amplitude});
    } catch (const JavaException& error) {
        engine::Log::Error(std::string("[Utils] Vibrate failed: ") + error.what());
    }
}

engine::Color Utils::ColorFromUint(std::uint32_t hex) {
    // For 0xFF8000 the shifts 16, 8 and 0 give 255, 128 and 0, so the colour is 1, about 0.502 and
    // 0.
    auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFFu) / 255.f; };
    return {channel(16), channel(8), channel(0), 1.f};
}

float Utils::LandDistance(engine::Vec3 first, engine::Vec3 second) {
    // The vectors are copies, so the caller's heights survive. (0, 5, 0) and (3, 9, 4) are 5
    // apart.
    first.y = 0.f;
    second.y = 0.f;
    return engine::Math::Distance(first, second);
}

bool Utils::NonUIHold() {
    // The frame in which the touch ends no longer counts as held.
    return engine::Input::GetPointer() && !engine::Input::GetPointerUp() &&
           !engine::UiSystem::Current().IsPointerOverUi();
}

bool Utils::NonUITapped() { return engine::Input::GetPointerDown() && !engine::UiSystem::Current().IsPointerOverUi(); }

bool Utils::TouchReleased() { return engine::Input::GetPointerUp(); }

engine::Vec2 Utils::TouchPosition() { return engine::Input::pointerPosition(); }

bool Utils::IsAppInstalled(const std::string& bundleId) {
    if (bundleId.empty()) return false;
    IAndroidBridge& bridge = Bridge();
    JavaObject activity;
    JavaObject packageManager;
    JavaObject intent;
    try {
        activity = bridge.GetStaticObject(IAndroidBridge::PlayerClass, "currentActivity");
        packageManager = bridge.Call(activity, "getPackageManager", {});
        // The answer is whether the package manager offers a launch intent. An exception in any of
        // the three calls counts as not installed.
        intent = bridge.Call(packageManager, "getLaunchIntentForPackage", {bundleId});
    } catch (const JavaException&) {
        intent = {};
    }
    const bool installed = bool(intent);
    // Released after the try block, so handles obtained before a failure are released too.
    bridge.Release(intent);
    bridge.Release(packageManager);
    bridge.Release(activity);
    return installed;
}

float Utils::RandomCurveValue(const AnimationCurve& curve) {
    // front() and back() need at least one key; an empty curve gives 0.
    if (curve.keys().empty()) return 0.f;
    float time = engine::Random::Range(curve.keys().front().time, curve.keys().back().time);
    return curve.Evaluate(time);
}

void Utils::SetLayerRecursively(engine::GameObject* object, int layerNumber) {
    if (!object) return;
    object->SetLayer(layerNumber);
    engine::Transform& node = object->transform();
    for (int i = 0; i < node.childCount(); ++i) SetLayerRecursively(&node.GetChild(i).gameObject(), layerNumber);
}

}  // namespace Kembra
