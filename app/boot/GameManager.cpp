/*
 * Starts the game in two stages: Awake launches the dependency check, and Update polls until the
 * outcome is known, then starts the services and requests the gameplay scene. A status travels
 * from the task's callback through _mainThread to the drain in Update, where it ends in the
 * readiness flag, in _withoutAnalytics or in another try. A retry waits in a routine and then
 * re-enters StartDependencyCheck, so Update keeps polling meanwhile.
 */
#include "app/boot/GameManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "monetisation/Adjust.h"
#include "monetisation/BackendTask.h"
#include "monetisation/Config.h"
#include "monetisation/FirebaseReadiness.h"
#include "monetisation/IAnalyticsBackend.h"
#include "monetisation/ISocialSdk.h"
#include "scenes/SceneManager.h"

namespace Kembra {

bool GameManager::FirebaseOk() { return FirebaseReadiness::IsReady(); }

void GameManager::SetFirebaseOk() { FirebaseReadiness::Set(); }

void GameManager::Awake() {
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    StartDependencyCheck();
    ISocialSdk::Instance().Init(nullptr, nullptr, "");
}

void GameManager::StartDependencyCheck() {
    BackendTask<DependencyStatus> task = IAnalyticsBackend::Instance().CheckAndFixDependenciesAsync();
    // Worker thread: only hand the status over; `this` is used on the main thread, by this object's own
    // drain, so only while it is alive.
    task.ContinueWith([queue = _mainThread, this](const BackendTask<DependencyStatus>& done) {
        DependencyStatus status = done.Result();
        queue->Post([this, status] { OnDependencyCheckCompleted(status); });
    });
}

void GameManager::Update() {
    // Drained before the test below, so a status that has arrived since the last frame takes
    // effect in this one.
    _mainThread->Drain();
    if (!FirebaseOk() && !_withoutAnalytics) return;
    StartServicesAndGameplay();
}

void GameManager::OnDependencyCheckCompleted(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        OnDependencyCheckFailed(status);
        return;
    }
    // Collection goes on before the flag is set, because the flag is what lets the analytics queue
    // release its events.
    IAnalyticsBackend::Instance().SetAnalyticsCollectionEnabled(true);
    SetFirebaseOk();
}

void GameManager::OnDependencyCheckFailed(DependencyStatus status) {
    // With DependencyCheckRetries at 3, the first check and three repeats may fail; the fourth
    // failure gives up.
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
    // A null instance skips that service alone; start-up goes on to the next one.
    if (Config* config = Config::Instance()) config->Init();
    if (Adjust* adjust = Adjust::Instance()) adjust->Init();
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes) return;
    scenes->OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
}

}  // namespace Kembra
