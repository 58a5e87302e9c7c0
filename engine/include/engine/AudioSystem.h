#pragma once
// The audio module of an engine: plays what audio sources ask for and knows what is playing. Its output
// is chosen once, when it is made: the sound device (OpenAL) when the engine has a window and a device
// opens, else a silent output that keeps time with the engine's unscaled clock and records every sound
// it starts (played()), for tests and headless runs. Sounds run on unscaled time: pausing game time
// (time scale 0) does not pause them.
//
// A sound asked for during a frame begins at that frame's audio stage, right before render, so that
// settings made right after the call (loop, pitch) apply from its start; its source counts as playing
// from the call on.
// Reach it with AudioSystem::Current() (Engine::Current().Module<AudioSystem>()).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/AudioClips.h"
#include "engine/AudioOutput.h"
#include "engine/EngineModule.h"
#include "engine/PlayRecord.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineModule {
public:
    /// Chooses the output and hooks the per-frame bookkeeping into the current engine's audio stage.
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio module of the current engine, made on first use.
    static AudioSystem& Current();

    /// True when sounds reach a sound device; false for the silent, recording output.
    bool hasDevice() const { return output_->isDevice(); }

    AudioClips& clips() { return clips_; }
    /// Where clips are read from: the engine's EngineOptions::soundFolder unless set since.
    const std::filesystem::path& soundFolder() const { return clips_.folder(); }
    /// Finds clips in `folder` from now on (clips already handed out stay as they are).
    void SetSoundFolder(std::filesystem::path folder) { clips_.SetFolder(std::move(folder)); }

    /// Every sound started, oldest first; empty with a sound device.
    const std::vector<PlayRecord>& played() const { return output_->played(); }
    void ClearPlayed() { output_->ClearPlayed(); }
    /// Sounds playing or waiting for their delay.
    std::size_t playingCount() const;

    /// Begins the sounds whose time has come, follows the settings of their sources, and frees the
    /// ones that have ended. The audio-stage hook runs it every frame.
    void Update();

private:
    friend class AudioSource;
    /// One sound slot: waiting for its start, playing, or free.
    struct Voice {
        AudioVoice sound;
        /// Unscaled time at which it begins.
        double startAt = 0.0;
        float volumeScale = 1.f;
        bool used = false;
        bool begun = false;
    };

    // --- used by AudioSource ---
    void PlayOwn(AudioSource& source, double delay);
    void PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale);
    /// Ends the source's own clip and its one-shots.
    void StopAll(const AudioSource& source);
    void StopOwn(const AudioSource& source);
    bool IsPlayingOwn(const AudioSource& source) const;

    static std::unique_ptr<AudioOutput> OpenOutput();
    static double Now();
    static AudioVoiceSettings SettingsOf(const AudioSource& source, const Voice& voice);
    bool BelongsTo(const Voice& voice, const AudioSource& source) const;
    Voice& TakeVoice();
    void UpdateVoice(std::size_t slot, double now);
    void Begin(std::size_t slot, AudioSource& source, double now);
    void Release(std::size_t slot);

    std::unique_ptr<AudioOutput> output_;
    AudioClips clips_;
    std::vector<Voice> voices_;
};

}  // namespace engine
