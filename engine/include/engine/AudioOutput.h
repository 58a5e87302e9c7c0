#pragma once
// Where the audio system's sounds go: the sound device, or a silent output that keeps time and records.
// The system keeps a list of sound slots and tells the output when a slot begins, changes and ends; the
// output says when a slot's sound has played out.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/PlayRecord.h"
#include "engine/Ref.h"

namespace engine {

class AudioSource;

/// How a sound plays; the system passes it when the sound begins and again every frame.
struct AudioVoiceSettings {
    /// [Limit: > 0]
    float pitch = 1.f;
    /// 0 silent, 1 full.
    float volume = 1.f;
    bool loop = false;
    /// Held where it is: it neither advances nor ends until let go.
    bool paused = false;
};

/// One sound to begin: the clip, who plays it and how.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    Ref<AudioSource> source;
    bool oneShot = false;
    AudioVoiceSettings settings;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// True when sounds reach a real sound device.
    virtual bool isDevice() const = 0;
    /// Begins `voice` in `slot` at unscaled time `now`; false when it cannot be played.
    virtual bool Begin(std::size_t slot, const AudioVoice& voice, double now) = 0;
    /// Applies changed settings to the sound in `slot`.
    virtual void Follow(std::size_t slot, const AudioVoiceSettings& settings) = 0;
    /// Silences `slot` and frees it.
    virtual void End(std::size_t slot) = 0;
    /// Moves the output's clock to unscaled time `now` (once per frame, before IsOver is asked).
    virtual void Advance(double now) = 0;
    /// The sound in `slot` has played to its end.
    virtual bool IsOver(std::size_t slot) const = 0;
    /// What was started, oldest first (only an output without a device keeps this).
    virtual const std::vector<PlayRecord>& played() const = 0;
    virtual void ClearPlayed() = 0;
};

}  // namespace engine
