#pragma once
// Whether the analytics back end has reported its dependencies available in this engine run. The boot
// object sets it once (Kembra::GameManager::FirebaseOk reads it back); the analytics queue holds its
// events back until it is set. It sits here, below the boot object, so that the queue can read it
// without knowing the boot object.
namespace Kembra {

class FirebaseReadiness {
public:
    /// True once Set() was called in this engine run; false again in every new run (a test, a restart).
    static bool IsReady();
    /// Any thread; stays set for the rest of the run.
    static void Set();
};

}  // namespace Kembra
