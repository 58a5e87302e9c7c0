/*
 * Init configures and starts the attribution service and opens tracking; both TrackEvent forms
 * then meet in Track, which forwards one event per call. The advertising id takes a separate path:
 * the service's callback posts a job to the queue, and Update runs it on the main thread. The
 * build stops if any of the six tokens is undefined.
 */
#include "monetisation/Adjust.h"

#include <utility>

#include "monetisation/AttributionEvent.h"
#include "monetisation/IAnalyticsBackend.h"
#include "monetisation/IAttribution.h"

#if !defined(PIXELHAUL_ADJUST_APP_TOKEN) || !defined(PIXELHAUL_ADJUST_LEVEL_START_TOKEN) ||     \
    !defined(PIXELHAUL_ADJUST_RW_CLICKED_TOKEN) || !defined(PIXELHAUL_ADJUST_RW_SHOWN_TOKEN) || \
    !defined(PIXELHAUL_ADJUST_RW_WATCHED_TOKEN) || !defined(PIXELHAUL_ADJUST_FS_SHOWN_TOKEN)
#error "The attribution tokens must be set by the build"
#endif

namespace Kembra {

const std::string_view Adjust::LevelStart = PIXELHAUL_ADJUST_LEVEL_START_TOKEN;
const std::string_view Adjust::RwClicked = PIXELHAUL_ADJUST_RW_CLICKED_TOKEN;
const std::string_view Adjust::RwShown = PIXELHAUL_ADJUST_RW_SHOWN_TOKEN;
const std::string_view Adjust::RwWatched = PIXELHAUL_ADJUST_RW_WATCHED_TOKEN;
const std::string_view Adjust::FsShown = PIXELHAUL_ADJUST_FS_SHOWN_TOKEN;
const std::string_view Adjust::AppToken = PIXELHAUL_ADJUST_APP_TOKEN;

void Adjust::Init() {
    AttributionConfig config;
    config.appToken = std::string(AppToken);
    config.environment = environment;
    config.allowSuppressLogLevel = true;
    config.logLevel = logLevel;
    config.sendInBackground = false;
    config.eventBufferingEnabled = false;
    config.launchDeferredDeeplink = true;
    // Attribution changes are accepted and ignored.
    config.attributionChangedDelegate = [] {};
    config.callbackReceiverName = "Adjust";

    IAttribution& service = IAttribution::Instance();
    service.Start(config);
    // Tracking opens as soon as the service is started and does not wait for the advertising id.
    _initialized = true;
    // Worker thread: only hand the id over.
    service.GetGoogleAdId([queue = _mainThread](std::string id) {
        // An empty id is dropped here, so it never overwrites the user id in analytics.
        if (id.empty()) return;
        // The text is moved into the job, which therefore owns it after the callback has returned.
        queue->Post([id = std::move(id)] { IAnalyticsBackend::Instance().SetUserId(id); });
    });
}

void Adjust::Update() { _mainThread->Drain(); }

// Null pointers mean that the event carries no parameter, which keeps an empty name or value
// distinct from none.
void Adjust::TrackEvent(const std::string& id) { Track(id, nullptr, nullptr); }

void Adjust::TrackEvent(const std::string& id, const std::string& name, const std::string& param) {
    // The addresses are valid only during this call, which is enough because Track reads them
    // before it returns.
    Track(id, &name, &param);
}

void Adjust::Track(const std::string& id, const std::string* name, const std::string* param) {
    // Events from before Init are not queued for later.
    if (!_initialized) return;
    AttributionEvent event(id);
    if (name && param) event.AddCallbackParameter(*name, *param);
    IAttribution::Instance().TrackEvent(event);
}

}  // namespace Kembra
