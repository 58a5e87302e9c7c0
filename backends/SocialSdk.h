#pragma once
// Stand-in for the social-network SDK: only its initialisation, which the boot object calls at start-up
// with no callbacks. It records that it was initialised; a given completion callback runs at once.
#include <functional>
#include <mutex>
#include <string>

namespace backends {

class SocialSdk {
public:
    /// Told whether the game should hide (true) or show again (false) while the SDK covers it.
    using HideGameCallback = std::function<void(bool)>;

    static SocialSdk& Instance();

    /// Initialises the SDK; every argument may be empty.
    void Init(std::function<void()> onInitComplete = {}, HideGameCallback onHideGame = {},
              std::string authResponse = {});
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
