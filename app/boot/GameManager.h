#pragma once
// The boot object: lives in the first scene the engine loads and starts the application. When created it
// fixes the frame rate, starts the analytics back end's dependency check and the social-network SDK; it
// then polls every frame until the check has succeeded (or has failed for good), starts remote
// configuration and attribution, and asks the scene manager to open the gameplay scene on top of the boot
// scene. Not to be confused with the gameplay ::GameManager of each level.
//
// The check's callback runs on the back end's worker thread; it only hands the status to this object's
// main-thread queue. Everything else (the collection switch, FirebaseOk, retries, services, scenes) runs
// on the main thread, in the per-frame update.
#include <memory>

#include "app/MainThreadQueue.h"
#include "app/Singleton.h"
#include "engine/Routine.h"
#include "monetisation/DependencyStatus.h"

namespace Kembra {

class GameManager : public Singleton<GameManager> {
public:
    /// True once the analytics back end has reported its dependencies available, in this engine run;
    /// never false again within the run. The analytics queue holds its events back until it is true.
    static bool FirebaseOk();

    static constexpr int TargetFrameRate = 60;
    /// Times a failed dependency check is started again before the game goes on without the back end.
    static constexpr int DependencyCheckRetries = 3;
    /// Seconds of game time between a failed check and the next.
    static constexpr float DependencyRetryDelay = 1.f;

    /// The start-up branch has run: services started, gameplay scene requested, per-frame update off.
    bool IsStarted() const { return _started; }
    /// The checks failed for good; the game runs without the analytics back end (FirebaseOk stays false).
    bool IsWithoutAnalytics() const { return _withoutAnalytics; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StartDependencyCheck();
    /// Main thread: the status of a check, handed over from the worker thread.
    void OnDependencyCheckCompleted(DependencyStatus status);
    void OnDependencyCheckFailed(DependencyStatus status);
    engine::Routine RetryDependencyCheckLater();
    void StartServicesAndGameplay();
    static void SetFirebaseOk();

    /// Shared with the check's callbacks, which may outlive this object.
    std::shared_ptr<MainThreadQueue> _mainThread = std::make_shared<MainThreadQueue>();
    /// Failed checks started again so far.
    int _dependencyRetries = 0;
    bool _withoutAnalytics = false;
    bool _started = false;
};

}  // namespace Kembra
