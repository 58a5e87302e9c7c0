#pragma once
// One sound that an audio output without a device started: what tests read back through
// AudioSystem::played() to see what the player would have heard.
#include <string>

#include "engine/Ref.h"

namespace engine {

class AudioSource;

struct PlayRecord {
    /// Name of the clip.
    std::string clip;
    /// Unscaled time at which it started, in seconds since start-up.
    double time = 0.0;
    float pitch = 1.f;
    bool loop = false;
    /// Played with PlayOneShot (mixed in) rather than as the source's own clip.
    bool oneShot = false;
    /// The source that played it (none once that source is destroyed).
    Ref<AudioSource> source;
};

}  // namespace engine
