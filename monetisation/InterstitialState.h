#pragma once
// Outcome of the latest interstitial load of the ad policy.
#include <cstdint>

namespace Kembra {

enum class InterstitialState : std::int32_t { NotReady = 0, LoadFailed = 1, Available = 2 };

}  // namespace Kembra
