#pragma once
// The framework's device utilities: haptic feedback at four strengths through the Android haptics
// plugin, and static helpers (touch queries that ignore touches on the user interface, a horizontal
// distance, whether another app is installed, a random value from a curve, layer assignment over a
// hierarchy, a colour from a packed integer). Main thread only; calls into the plugin are synchronous.
#include <cstdint>
#include <string>

#include "app/Singleton.h"
#include "engine/Math.h"
#include "services/JavaObject.h"

namespace engine {
class GameObject;
}

namespace Kembra {

class AnimationCurve;

class Utils : public Singleton<Utils> {
public:
    enum class VibrationLevel : std::int32_t { Flash = 0, Light = 1, Medium = 2, Heavy = 3 };
    /// What one level passes to the plugin's "Vibrate".
    struct Vibration {
        int durationMs;
        /// Android's scale, 1 … 255.
        int amplitude;
    };
    static constexpr Vibration VibrationOf(VibrationLevel level) {
        switch (level) {
            case VibrationLevel::Flash:
                return {6, 20};
            case VibrationLevel::Light:
                return {20, 40};
            case VibrationLevel::Medium:
                return {40, 100};
            case VibrationLevel::Heavy:
                return {80, 255};
        }
        return {0, 0};
    }

    /// Each vibrates at its level when vibration is switched on and the device allows custom
    /// vibrations; otherwise nothing.
    void VibrateFlash() { VibrateIfCustomizable(VibrationLevel::Flash); }
    void VibrateLight() { VibrateIfCustomizable(VibrationLevel::Light); }
    void VibrateMedium() { VibrateIfCustomizable(VibrationLevel::Medium); }
    /// When vibration is switched on: Heavy on devices with custom vibrations, else the platform's
    /// standard vibration.
    void VibrateHeavy();
    /// The device runs Android API level 26 or later.
    bool VibrationCustomizable() const { return vibrationCustomizable; }

    /// 0xRRGGBB, each channel divided by 255, alpha 1; bits 24–31 are ignored.
    static engine::Color ColorFromUint(std::uint32_t hex);
    /// Distance in the horizontal plane (both y taken as 0).
    static float LandDistance(engine::Vec3 first, engine::Vec3 second);
    /// The first touch is held and not over the user interface.
    static bool NonUIHold();
    /// The first touch began in this frame and is not over the user interface.
    static bool NonUITapped();
    /// The first touch ended in this frame.
    static bool TouchReleased();
    /// Screen position of the first touch, in pixels. Ask only while a touch exists.
    static engine::Vec2 TouchPosition();
    /// Whether an app with this Android package name is installed; an empty name gives false.
    static bool IsAppInstalled(const std::string& bundleId);
    /// The curve at a random time between its first and last keys, both included. [Limit: one key or more]
    static float RandomCurveValue(const AnimationCurve& curve);
    /// Sets the layer of `object` and of everything below it, inactive objects included.
    static void SetLayerRecursively(engine::GameObject* object, int layerNumber);

protected:
    /// Reaches the activity, creates the haptics plugin and reads the Android version.
    void Awake() override;
    void OnDestroy() override;

private:
    void VibrateIfCustomizable(VibrationLevel level);
    /// Calls the plugin's "Vibrate" with the level's two integers.
    void Vibrate(VibrationLevel level);
    static bool VibrationOn();

    /// The application's current Android activity.
    JavaObject activityContext;
    /// The instance of the haptics plugin class.
    JavaObject plugin;
    bool vibrationCustomizable = false;
};

}  // namespace Kembra
