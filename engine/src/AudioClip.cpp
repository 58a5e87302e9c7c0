/*
 * Holds 16-bit samples with their format, forcing channels to 1 or 2 and the rate to at least 1;
 * loading by name goes through the current audio system.
 */
#include "engine/AudioClip.h"

#include <algorithm>
#include <utility>

#include "engine/AudioSystem.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(1, sampleRate)) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) { return AudioSystem::Current().clips().Load(name); }

}  // namespace engine
