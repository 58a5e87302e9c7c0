#pragma once
// The settings the attribution service is started with.
#include <functional>
#include <string>

namespace Kembra {

struct AttributionConfig {
    /// The service's log levels, on its own scale.
    enum class LogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };
    enum class Environment { Sandbox = 0, Production = 1 };

    std::string appToken;
    Environment environment = Environment::Production;
    /// LogLevel::Suppress may be used.
    bool allowSuppressLogLevel = false;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
    /// Told when the attribution changes; may be empty.
    std::function<void()> attributionChangedDelegate;
    /// The name of the object the service's native side sends its messages to.
    std::string callbackReceiverName;
};

}  // namespace Kembra
