#pragma once
// A component that plays sounds: its own clip (Play, PlayDelayed, Stop; one at a time, it can loop) and
// any number of one-shots mixed in on top (PlayOneShot; each plays once to its end, and later one-shots
// or a new Play do not cut it; Stop does). Pitch, volume, mute and paused apply to everything the source
// plays, also while it plays; a pitch of 2 plays twice as fast, so a clip lasts half as long. The sounds run on
// unscaled time (see AudioSystem). Disabling the source, deactivating its object or destroying it stops its sounds; a
// source that is not active and enabled does not play (one log line).
//
// isPlaying() is about the source's own clip only: true from Play (or PlayDelayed, through the delay)
// until the clip has played to its end or Stop is called; a looping clip plays until stopped.
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    /// The source's own clip, played by Play and PlayDelayed.
    std::shared_ptr<AudioClip> clip;
    /// 0 silent to 1 full. [Limit: 0..1]
    float volume = 1.f;
    /// Playback speed: 1 normal, 2 an octave up and twice as fast. [Limit: > 0]
    float pitch = 1.f;
    /// The own clip starts over when it ends (one-shots never loop).
    bool loop = false;
    /// Silences the source; its sounds go on playing and keep their time.
    bool mute = false;
    /// Holds the source's sounds where they are (a paused game's music); cleared, they go on from there.
    /// A held sound still counts as playing. A sound waiting for its delay keeps waiting in real time.
    bool paused = false;

    /// Plays the own clip from its start, ending the own clip playing before; one-shots go on.
    void Play();
    /// Plays the own clip after `seconds` of unscaled time; isPlaying() is true through the delay.
    void PlayDelayed(float seconds);
    /// Plays `clip` once, mixed with whatever the source plays, at `volumeScale` times the volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    /// Ends the own clip and every one-shot of this source.
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;
};

}  // namespace engine
