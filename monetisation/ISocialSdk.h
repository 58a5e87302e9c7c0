#pragma once
// The social-network SDK, an outside service initialised at start-up.
#include <functional>
#include <string>

#include "app/Implementation.h"

namespace Kembra {

class ISocialSdk {
public:
    /// Told whether the game should hide (true) or show again (false) while the SDK covers it.
    using HideGameCallback = std::function<void(bool)>;

    /// The implementation registered at start-up (Implementation<ISocialSdk>).
    static ISocialSdk& Instance() { return Implementation<ISocialSdk>::Get(); }
    virtual ~ISocialSdk() = default;

    /// Initialises the SDK; every argument may be empty.
    virtual void Init(std::function<void()> onInitComplete = {}, HideGameCallback onHideGame = {},
                      std::string authResponse = {}) = 0;
};

}  // namespace Kembra
