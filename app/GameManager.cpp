#include "app/GameManager.h"

#include <atomic>
#include <cstdint>
#include <string>

#include "backends/AnalyticsBackend.h"
#include "backends/SocialSdk.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "scenes/SceneManager.h"

namespace Kembra {

namespace {
/// The engine run in which the back end reported its dependencies available; 0 for none. Keyed on the
/// run so that a new engine (a test, a restart) starts with FirebaseOk false.
std::atomic<std::uint64_t> g_firebaseOkRun{0};
}  // namespace

bool GameManager::FirebaseOk() { return g_firebaseOkRun.load() == engine::Engine::RunId(); }

void GameManager::SetFirebaseOk() { g_firebaseOkRun.store(engine::Engine::RunId()); }

BootHooks& GameManager::Hooks() {
    static BootHooks hooks;
    return hooks;
}

void GameManager::Awake() {
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    StartDependencyCheck();
    backends::SocialSdk::Instance().Init(nullptr, nullptr, "");
}

void GameManager::StartDependencyCheck() {
    backends::BackendTask<backends::DependencyStatus> task =
        backends::AnalyticsBackend::Instance().CheckAndFixDependenciesAsync();
    // Worker thread: only hand the status over; `this` is used on the main thread, by this object's own
    // drain, so only while it is alive.
    task.ContinueWith([queue = _mainThread, this](const backends::BackendTask<backends::DependencyStatus>& done) {
        backends::DependencyStatus status = done.Result();
        queue->Post([this, status] { OnDependencyCheckCompleted(status); });
    });
}

void GameManager::Update() {
    _mainThread->Drain();
    if (!FirebaseOk() && !_withoutAnalytics) return;
    StartServicesAndGameplay();
}

void GameManager::OnDependencyCheckCompleted(backends::DependencyStatus status) {
    if (status != backends::DependencyStatus::Available) {
        OnDependencyCheckFailed(status);
        return;
    }
    backends::AnalyticsBackend::Instance().SetAnalyticsCollectionEnabled(true);
    SetFirebaseOk();
}

void GameManager::OnDependencyCheckFailed(backends::DependencyStatus status) {
    if (_dependencyRetries < DependencyCheckRetries) {
        ++_dependencyRetries;
        StartRoutine(RetryDependencyCheckLater());
        return;
    }
    engine::Log::Warning("[GameManager] Analytics back end unavailable (dependency status " +
                         std::to_string(static_cast<int>(status)) + ") after " +
                         std::to_string(DependencyCheckRetries) +
                         " retries; starting without it, analytics events stay queued");
    _withoutAnalytics = true;
}

engine::Routine GameManager::RetryDependencyCheckLater() {
    co_await engine::WaitForSeconds(DependencyRetryDelay);
    StartDependencyCheck();
}

void GameManager::StartServicesAndGameplay() {
    // Switched off first, so that this branch runs exactly once.
    SetEnabled(false);
    _started = true;
    const BootHooks& hooks = Hooks();
    if (hooks.InitConfig) hooks.InitConfig();
    if (hooks.InitAdjust) hooks.InitAdjust();
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes) return;
    scenes->OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
}

}  // namespace Kembra
