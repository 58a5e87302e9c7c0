#pragma once
// The bridge to Android's Java classes, an outside service: static fields and methods of classes by
// name, instance methods of objects, and the activity's UI thread. Every call may throw JavaException.
// Main thread only, except RunOnUiThread's work, which runs on the UI thread.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/Implementation.h"
#include "services/JavaException.h"
#include "services/JavaObject.h"

namespace Kembra {

class IAndroidBridge {
public:
    using Argument = std::variant<int, std::string, JavaObject>;
    using Arguments = std::vector<Argument>;

    /// The engine's Android player class; its static field "currentActivity" is the running activity.
    static constexpr std::string_view PlayerClass = "com.kembra.engine.Player";

    /// The implementation registered at start-up (Implementation<IAndroidBridge>).
    static IAndroidBridge& Instance() { return Implementation<IAndroidBridge>::Get(); }
    virtual ~IAndroidBridge() = default;

    virtual JavaObject GetStaticObject(std::string_view className, std::string_view field) = 0;
    virtual int GetStaticInt(std::string_view className, std::string_view field) = 0;
    /// Calls a static method; the object it returns, or null for none (and for void methods).
    virtual JavaObject CallStatic(std::string_view className, std::string_view method, const Arguments& arguments) = 0;
    /// Calls an instance method of `target`; the object it returns, or null.
    virtual JavaObject Call(JavaObject target, std::string_view method, const Arguments& arguments) = 0;
    /// Lets go of a handle; the handle is stale afterwards. Null is ignored.
    virtual void Release(JavaObject object) = 0;
    /// Runs `work` on the activity's UI thread, where Android widgets must be made.
    virtual void RunOnUiThread(std::function<void()> work) = 0;
    /// The platform's standard vibration (fixed length and strength), for devices without custom ones.
    virtual void HandheldVibrate() = 0;
};

}  // namespace Kembra
