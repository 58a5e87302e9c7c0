/*
 * Imitates the Java side of Android with a table of objects that the game knows only by handle.
 * Static calls create entries, Call looks the handle up and picks the behaviour by the object's
 * kind, and Release removes the entry. Errors are thrown as JavaException with the Java class name
 * in the text. Toasts go on to ToastLayer and vibrations to GamepadRumble, and both are also kept
 * in lists. To show a toast, fetch the activity, call makeText inside RunOnUiThread, then call
 * show on the result.
 */
#include "backends/AndroidBridge.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "backends/CallJournal.h"
#include "backends/GamepadRumble.h"
#include "backends/ToastLayer.h"

namespace backends {

using Kembra::JavaException;
using Kembra::JavaObject;

namespace {

constexpr const char* kService = "android";
constexpr int kLengthShort = 0;
constexpr int kLengthLong = 1;
/// The engine's standard vibration: half a second at full strength.
constexpr int kStandardVibrationMs = 500;
constexpr int kFullAmplitude = 255;

// Being noreturn, it can end a function that must return a value without a return statement after
// it.
[[noreturn]] void NoSuch(const char* what, std::string_view className, std::string_view member) {
    throw JavaException(std::string("java.lang.") + what + ": " + std::string(className) + "." + std::string(member));
}

template <class T>
const T& ArgumentAt(const Kembra::IAndroidBridge::Arguments& arguments, std::size_t index, std::string_view method) {
    // The index is tested first, since reading past the end of the vector would be undefined. The
    // type must match exactly; nothing is converted.
    if (index >= arguments.size() || !std::holds_alternative<T>(arguments[index]))
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method));
    return std::get<T>(arguments[index]);
}

}  // namespace

AndroidBridge& AndroidBridge::Instance() {
    static AndroidBridge bridge;
    return bridge;
}

JavaObject AndroidBridge::Make(Object object) {
    // Ids are not reused until Reset, so a released handle cannot reach a newer object. Reset
    // starts again at 1, so handles from before it must be dropped.
    std::uint64_t id = nextId_++;
    objects_.emplace(id, std::move(object));
    return JavaObject{id};
}

AndroidBridge::Object& AndroidBridge::Resolve(JavaObject handle, std::string_view method) {
    auto found = objects_.find(handle.id);
    // A released or unknown handle fails in the same way as a null one.
    if (!handle || found == objects_.end())
        throw JavaException("java.lang.NullPointerException: " + std::string(method) + " on a null object");
    return found->second;
}

void AndroidBridge::CheckClass(std::string_view className) const {
    if (failing_.contains(className))
        throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
}

JavaObject AndroidBridge::GetStaticObject(std::string_view className, std::string_view field) {
    CallJournal::Record(kService, "GetStatic", {{"class", std::string(className)}, {"field", std::string(field)}});
    // Comes after the journal entry, so a call on a class set to fail is still recorded.
    CheckClass(className);
    // Each call adds a new entry, which stays in the table until its handle is released or Reset
    // runs.
    if (className == PlayerClass && field == "currentActivity") return Make({Kind::Activity, {}});
    NoSuch("NoSuchFieldError", className, field);
}

int AndroidBridge::GetStaticInt(std::string_view className, std::string_view field) {
    CallJournal::Record(kService, "GetStatic", {{"class", std::string(className)}, {"field", std::string(field)}});
    CheckClass(className);
    if (className == ToastClass && field == "LENGTH_SHORT") return kLengthShort;
    if (className == ToastClass && field == "LENGTH_LONG") return kLengthLong;
    if (className == VersionClass && field == "SDK_INT") return sdkInt_;
    NoSuch("NoSuchFieldError", className, field);
}

JavaObject AndroidBridge::CallStatic(std::string_view className, std::string_view method, const Arguments& arguments) {
    CallJournal::Record(kService, "CallStatic", {{"class", std::string(className)}, {"method", std::string(method)}});
    CheckClass(className);
    if (className == ToastClass && method == "makeText") return MakeToast(arguments);
    if (className == HapticsClass && method == "createInstance") {
        // Called only for its check that the first argument is a live handle; the object itself is
        // not used.
        Resolve(ArgumentAt<JavaObject>(arguments, 0, method), method);
        return Make({Kind::HapticsPlugin, {}});
    }
    NoSuch("NoSuchMethodError", className, method);
}

JavaObject AndroidBridge::MakeToast(const Arguments& arguments) {
    // Tested before the arguments, so a call outside RunOnUiThread gets this error even when its
    // arguments are wrong too.
    if (!onUiThread_)
        throw JavaException("java.lang.RuntimeException: Can't toast on a thread that has not called Looper.prepare()");
    Resolve(ArgumentAt<JavaObject>(arguments, 0, "makeText"), "makeText");
    const std::string& text = ArgumentAt<std::string>(arguments, 1, "makeText");
    int length = ArgumentAt<int>(arguments, 2, "makeText");
    return Make({Kind::Toast, text, length});
}

JavaObject AndroidBridge::Call(JavaObject target, std::string_view method, const Arguments& arguments) {
    CallJournal::Record(kService, "Call", {{"method", std::string(method)}});
    Object& object = Resolve(target, method);
    // A method that the object's kind does not know breaks out of the switch and ends in
    // NoSuchMethodError below.
    switch (object.kind) {
        case Kind::Activity:
            if (method == "getPackageManager") return Make({Kind::PackageManager, {}});
            break;
        case Kind::PackageManager:
            if (method == "getLaunchIntentForPackage") {
                const std::string& package = ArgumentAt<std::string>(arguments, 0, method);
                // A package that is not installed gives a null handle, not an exception. The
                // caller must test for it, since a call on it throws.
                return installed_.contains(package) ? Make({Kind::Intent, package}) : JavaObject{};
            }
            break;
        case Kind::Toast:
            if (method == "show") {
                ShowToast(object);
                return {};
            }
            break;
        case Kind::HapticsPlugin:
            if (method == "Vibrate") {
                // Checked again here, so a class set to fail after the plugin was created also
                // stops its vibrations.
                CheckClass(HapticsClass);
                Vibrate(arguments);
                return {};
            }
            break;
        // An intent has no methods here; it serves only to show that the package was found.
        case Kind::Intent:
            break;
    }
    NoSuch("NoSuchMethodError", "object", method);
}

void AndroidBridge::ShowToast(const Object& toast) {
    CallJournal::Record(kService, "Toast.show", {{"text", toast.text}});
    toasts_.push_back(toast.text);
    // Any length other than LENGTH_LONG is shown for the short time.
    ToastLayer::Instance().Show(toast.text,
                                toast.length == kLengthLong ? ToastLayer::LongSeconds : ToastLayer::ShortSeconds);
}

void AndroidBridge::Vibrate(const Arguments& arguments) {
    int durationMs = ArgumentAt<int>(arguments, 0, "Vibrate");
    int amplitude = ArgumentAt<int>(arguments, 1, "Vibrate");
    // The cast comes before the division: 127 gives about 0.5, where whole-number division would
    // give 0 for anything from 0 to 254. Rumble runs before the journal entry because its result
    // is part of it.
    bool rumbled = GamepadRumble::Rumble(static_cast<float>(amplitude) / kFullAmplitude, durationMs);
    CallJournal::Record(kService, "Vibrate", {{"ms", durationMs}, {"amplitude", amplitude}, {"rumbled", rumbled}});
    // Kept even when nothing rumbled; the third value is false here and true for HandheldVibrate.
    vibrations_.push_back({durationMs, amplitude, false, rumbled});
}

void AndroidBridge::HandheldVibrate() {
    // Needs no plugin object and skips the class check, so a failing haptics class does not affect
    // it.
    bool rumbled = GamepadRumble::Rumble(1.f, kStandardVibrationMs);
    CallJournal::Record(kService, "Handheld.Vibrate", {{"rumbled", rumbled}});
    vibrations_.push_back({kStandardVibrationMs, kFullAmplitude, true, rumbled});
}

void AndroidBridge::Release(JavaObject object) {
    // A null handle is ignored, and releasing the same handle twice does nothing the second time.
    if (object) objects_.erase(object.id);
}

// Runs the work at once on the calling thread and returns when it is done; only the flag marks it
// as the UI thread.
void AndroidBridge::RunOnUiThread(std::function<void()> work) {
    if (!work) return;
    // The old value is put back, not false, so that when a nested call returns, the outer work
    // still counts as being on the UI thread.
    const bool wasOnUiThread = onUiThread_;
    onUiThread_ = true;
    try {
        work();
    } catch (...) {
        // Without this, an exception would leave the flag set and a later makeText outside
        // RunOnUiThread would succeed.
        onUiThread_ = wasOnUiThread;
        throw;
    }
    onUiThread_ = wasOnUiThread;
}

void AndroidBridge::Reset() {
    // Every handle given out so far becomes invalid. Toasts already passed to ToastLayer are not
    // withdrawn.
    objects_.clear();
    nextId_ = 1;
    onUiThread_ = false;
    sdkInt_ = DefaultSdkInt;
    installed_.clear();
    failing_.clear();
    toasts_.clear();
    vibrations_.clear();
}

}  // namespace backends
