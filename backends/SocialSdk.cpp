/*
 * Counts initialisations behind a mutex and notes each in the call journal; being initialised
 * means a count above zero, so repeated calls simply add up.
 */
#include "backends/SocialSdk.h"

#include "backends/CallJournal.h"

namespace backends {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Init(std::function<void()> onInitComplete, HideGameCallback onHideGame, std::string authResponse) {
    (void)onHideGame;  // the stand-in never covers the game
    CallJournal::Record("social", authResponse.empty() ? "Init" : "Init(" + authResponse + ")");
    {
        std::lock_guard guard(lock_);
        ++initCalls_;
    }
    // Called after the lock is released: a callback asking IsInitialized would otherwise deadlock
    // on the non-recursive mutex.
    if (onInitComplete) onInitComplete();
}

bool SocialSdk::IsInitialized() const { return InitCalls() > 0; }

int SocialSdk::InitCalls() const {
    std::lock_guard guard(lock_);
    return initCalls_;
}

void SocialSdk::Reset() {
    std::lock_guard guard(lock_);
    initCalls_ = 0;
}

}  // namespace backends
