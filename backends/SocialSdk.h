#pragma once
// Stand-in for the social-network SDK: only its initialisation, which the boot object calls at start-up
// with no callbacks. It records that it was initialised; a given completion callback runs at once.
#include <functional>
#include <mutex>
#include <string>

#include "monetisation/ISocialSdk.h"

namespace backends {

class SocialSdk final : public Kembra::ISocialSdk {
public:
    static SocialSdk& Instance();

    void Init(std::function<void()> onInitComplete = {}, HideGameCallback onHideGame = {},
              std::string authResponse = {}) override;
    bool IsInitialized() const;
    int InitCalls() const;

    /// Forgets every initialisation (tests).
    void Reset();

private:
    SocialSdk() = default;
    mutable std::mutex lock_;
    int initCalls_ = 0;
};

}  // namespace backends
