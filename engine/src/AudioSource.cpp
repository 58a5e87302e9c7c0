/*
 * Passes one source's requests to the audio system, which keeps the voices that actually sound.
 * Starting a sound requires an active, enabled source; stopping does not.
 */
#include "engine/AudioSource.h"

#include <utility>

#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
/// The audio module if one was made: stopping and asking never make one.
AudioSystem* ExistingSystem() { return Engine::HasCurrent() ? Engine::Current().FindModule<AudioSystem>() : nullptr; }
}  // namespace

bool AudioSource::CanPlay() const {
    // An object being destroyed is refused too, even if it still counts as active.
    if (isActiveAndEnabled() && !gameObject().IsDestroying()) return true;
    Log::Warning("Audio: the source on '" + name() + "' is not active and enabled and does not play");
    return false;
}

void AudioSource::Play() { PlayDelayed(0.f); }

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay()) return;
    AudioSystem::Current().PlayOwn(*this, seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    // A null clip returns before CanPlay, so it is ignored without a warning.
    if (!oneShot || !CanPlay()) return;
    AudioSystem::Current().PlayOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::Stop() {
    if (AudioSystem* system = ExistingSystem()) system->StopAll(*this);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = ExistingSystem();
    return system && system->IsPlayingOwn(*this);
}

// StopAll ends one-shots as well, so disabling a source silences everything it started, including
// sounds still waiting for their delay.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
