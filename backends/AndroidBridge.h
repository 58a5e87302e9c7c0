#pragma once
// Stand-in for the bridge to Android's Java classes, with the few classes the game uses:
// - the engine's player class, whose static "currentActivity" is the activity; the activity's
//   "getPackageManager", and the package manager's "getLaunchIntentForPackage" (an intent for the
//   installed packages, null for the others);
// - "android.os.Build$VERSION" with its "SDK_INT";
// - "android.widget.Toast" with "LENGTH_SHORT", "LENGTH_LONG", "makeText" and "show": a shown toast is a
//   short message on the user-interface layer (ToastLayer). As on Android, a toast can only be made on
//   the UI thread: "makeText" outside RunOnUiThread throws;
// - the haptics plugin "com.pavrik07.utilslibrary.Utils" with "createInstance" and the instance method
//   "Vibrate" (milliseconds, amplitude 1 … 255), turned into gamepad rumble when a gamepad is present.
// The UI thread is the engine's main thread here: RunOnUiThread runs its work at once. Every call is
// recorded in services/android.jsonl. Tests choose the Android version and the installed packages, make
// classes fail, and read back toasts and vibrations. Main thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/IAndroidBridge.h"

namespace backends {

class AndroidBridge final : public Kembra::IAndroidBridge {
public:
    static constexpr const char* ToastClass = "android.widget.Toast";
    static constexpr const char* VersionClass = "android.os.Build$VERSION";
    static constexpr const char* HapticsClass = "com.pavrik07.utilslibrary.Utils";
    /// The Android version the stand-in's device runs unless told otherwise.
    static constexpr int DefaultSdkInt = 33;

    /// One vibration as the device gave it.
    struct Vibration {
        int durationMs;
        int amplitude;
        /// The platform's standard vibration rather than the plugin's.
        bool standard;
        /// A gamepad rumbled for it.
        bool rumbled;
        bool operator==(const Vibration&) const = default;
    };

    static AndroidBridge& Instance();

    Kembra::JavaObject GetStaticObject(std::string_view className, std::string_view field) override;
    int GetStaticInt(std::string_view className, std::string_view field) override;
    Kembra::JavaObject CallStatic(std::string_view className, std::string_view method,
                                  const Arguments& arguments) override;
    Kembra::JavaObject Call(Kembra::JavaObject target, std::string_view method, const Arguments& arguments) override;
    void Release(Kembra::JavaObject object) override;
    void RunOnUiThread(std::function<void()> work) override;
    void HandheldVibrate() override;

    /// Toasts shown, oldest first.
    const std::vector<std::string>& ShownToasts() const { return toasts_; }
    const std::vector<Vibration>& Vibrations() const { return vibrations_; }
    /// Java objects alive on the far side (not released).
    std::size_t LiveObjects() const { return objects_.size(); }

    // --- for tests ---
    void SetSdkInt(int sdkInt) { sdkInt_ = sdkInt; }
    void SetInstalledPackages(std::set<std::string> packages) { installed_ = std::move(packages); }
    /// Every use of `className` throws as if the class were missing from the app.
    void FailClass(std::string className) { failing_.insert(std::move(className)); }
    /// Forgets every setting, object, toast and vibration.
    void Reset();

private:
    enum class Kind { Activity, PackageManager, Intent, Toast, HapticsPlugin };
    struct Object {
        Kind kind;
        /// The toast's text, the intent's package.
        std::string text;
        /// The toast's length.
        int length = 0;
    };

    AndroidBridge() = default;
    Kembra::JavaObject Make(Object object);
    /// The object behind `handle`; throws a Java null-pointer error for null or released handles.
    Object& Resolve(Kembra::JavaObject handle, std::string_view method);
    void CheckClass(std::string_view className) const;
    Kembra::JavaObject MakeToast(const Arguments& arguments);
    void Vibrate(const Arguments& arguments);
    void ShowToast(const Object& toast);

    std::map<std::uint64_t, Object> objects_;
    std::uint64_t nextId_ = 1;
    bool onUiThread_ = false;
    int sdkInt_ = DefaultSdkInt;
    std::set<std::string> installed_;
    std::set<std::string, std::less<>> failing_;
    std::vector<std::string> toasts_;
    std::vector<Vibration> vibrations_;
};

}  // namespace backends
