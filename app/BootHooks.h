#pragma once
// The start-up calls of the boot object into framework services that are not part of this tree yet.
// Each hook stands for one call; an empty hook is skipped. Once a service exists, its hook is set to the
// real call (or replaced by it in the boot object).
#include <functional>

namespace Kembra {

struct BootHooks {
    /// Starts remote configuration: Config::Instance()->Init().
    std::function<void()> InitConfig;
    /// Starts attribution: Adjust::Instance()->Init().
    std::function<void()> InitAdjust;
};

}  // namespace Kembra
