#pragma once
// The attribution wrapper: starts the attribution service with the game's app token and settings,
// tracks attribution events by token, and hands the device's advertising id to the analytics back end
// as its user id. Tracking before Init() is dropped silently.
//
// The advertising id arrives on a worker thread of the service; it is handed to the main thread and set
// there, in the per-frame update.
#include <memory>
#include <string>
#include <string_view>

#include "app/MainThreadQueue.h"
#include "app/Singleton.h"
#include "monetisation/AttributionConfig.h"

namespace Kembra {

class Adjust : public Singleton<Adjust> {
public:
    // Event tokens and the app token are build settings.
    /// Nothing in the game tracks it.
    static const std::string_view LevelStart;
    /// A rewarded video was asked for and is ready.
    static const std::string_view RwClicked;
    /// A rewarded video opened.
    static const std::string_view RwShown;
    /// A rewarded video closed after being watched.
    static const std::string_view RwWatched;
    /// An interstitial has been shown; by default the same token as RwWatched.
    static const std::string_view FsShown;
    static const std::string_view AppToken;

    AttributionConfig::LogLevel logLevel = AttributionConfig::LogLevel::Verbose;
    AttributionConfig::Environment environment = AttributionConfig::Environment::Production;

    /// True once Init() has started the service.
    bool Initialized() const { return _initialized; }
    /// Starts the service and asks for the advertising id. Not guarded against a second call.
    void Init();
    void TrackEvent(const std::string& id);
    /// The same, with one callback parameter `name` = `param`.
    void TrackEvent(const std::string& id, const std::string& name, const std::string& param);

protected:
    /// Sets the advertising id handed over from the service's thread.
    void Update() override;

private:
    void Track(const std::string& id, const std::string* name, const std::string* param);

    bool _initialized = false;
    /// Shared with the id's callback, which may outlive this object.
    std::shared_ptr<MainThreadQueue> _mainThread = std::make_shared<MainThreadQueue>();
};

}  // namespace Kembra
