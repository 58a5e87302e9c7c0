#pragma once
// The outcome handed to the caller of a rewarded video.
#include <cstdint>

namespace Kembra {

enum class RewardedVideoState : std::int32_t {
    /// Closed before the end, or refused because another video is pending.
    Closed = 0,
    NotReady = 1,
    Failed = 2,
    Watched = 3,
};

}  // namespace Kembra
