/*
 * Plays voices through OpenAL, with one source for each sounding slot and one shared buffer for
 * each clip. Begin finds or makes the buffer, takes a source from the pool, puts it in the slot
 * and plays it; Follow then updates it and IsOver asks OpenAL for its state. End must come before
 * the slot's next Begin, since only End returns the source to the pool. If no device or context
 * could be opened, the context stays null, no slot ever gets a source, and Begin returns false.
 */
#include "OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <type_traits>

#include "OpenAlSettings.h"
#include "engine/Log.h"

namespace engine {

struct OpenAlOutput::State {
    /// The OpenAL buffer made for one clip; the clip is kept so that its address is never reused.
    struct Buffer {
        std::shared_ptr<AudioClip> clip;
        ALuint id = 0;
    };

    /// Made before the device opens, ended after it closes.
    OpenAlSettings settings;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Buffer> buffers;
    // Stopped sources with no buffer attached, ready for the next Begin.
    std::vector<ALuint> freeSources;
    /// The source playing in each slot, 0 for none.
    std::vector<ALuint> slotSources;
    std::size_t sourcesMade = 0;
    bool warnedFull = false;

    void MakeCurrent() const {
        // The current context is shared by the whole process, so other code may have changed it
        // since the last call.
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
    ALuint TakeSource();
    ALuint SourceIn(std::size_t slot) const { return slot < slotSources.size() ? slotSources[slot] : 0; }
};

namespace {

void Apply(ALuint source, const AudioVoiceSettings& s) {
    // Pitch stays above zero, so 0 or -1 becomes 0.01; a volume of 1.5 becomes 1.
    alSourcef(source, AL_PITCH, std::max(s.pitch, 0.01f));
    alSourcef(source, AL_GAIN, std::clamp(s.volume, 0.f, 1.f));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

/// Holds or lets go a sound that has begun; a sound already played out stays over.
void Hold(ALuint source, bool paused) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // The state is checked first because playing a source that already plays would start it from
    // the beginning, and playing a stopped one would bring a finished sound back.
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

}  // namespace

ALuint OpenAlOutput::State::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    // Clips are compared by pointer, so two clips with equal samples get a buffer each. A refused
    // clip is not remembered: its next Begin tries again and warns again.
    for (const Buffer& b : buffers)
        if (b.clip == clip) return b.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL wants the size in bytes: 1000 samples of 16 bits give 2000.
    const auto bytes = static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t));
    alBufferData(id, format, clip->samples().data(), bytes, clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Warning("Audio: the device refused clip '" + clip->name() + "'");
        return 0;
    }
    buffers.push_back(Buffer{clip, id});
    return id;
}

ALuint OpenAlOutput::State::TakeSource() {
    if (!freeSources.empty()) {
        ALuint id = freeSources.back();
        freeSources.pop_back();
        return id;
    }
    // The count never goes down, because sources are reused and not deleted until the output is
    // destroyed.
    if (sourcesMade >= kMaxSources) return 0;
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourcesMade;
    // Sounds are not placed in space: at the listener, whatever the listener does.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.f, 0.f, 0.f);
    return id;
}

OpenAlOutput::OpenAlOutput() : state_(std::make_unique<State>()) {
    static_assert(std::is_same_v<ALuint, unsigned int>);
    state_->device = alcOpenDevice(nullptr);
    state_->settings.Forward();
    if (!state_->device) return;
    state_->context = alcCreateContext(state_->device, nullptr);
    // Both failures end with null pointers, which is what isOpen and the destructor go by; the
    // context has to go before its device.
    if (!state_->context || !alcMakeContextCurrent(state_->context)) {
        if (state_->context) alcDestroyContext(state_->context);
        alcCloseDevice(state_->device);
        state_->context = nullptr;
        state_->device = nullptr;
        return;
    }
    // No more than kMaxSources sources exist, so End can put one back without the list
    // reallocating.
    state_->freeSources.reserve(kMaxSources);
    state_->slotSources.reserve(kMaxSources);
}

OpenAlOutput::~OpenAlOutput() {
    State& s = *state_;
    if (!s.context) return;
    s.MakeCurrent();
    // Sources go before buffers, since OpenAL will not delete a buffer still attached to a source.
    // The context is then released before it is destroyed, and the device closes last.
    for (ALuint id : s.slotSources)
        if (id) {
            alSourceStop(id);
            alDeleteSources(1, &id);
        }
    for (ALuint id : s.freeSources) alDeleteSources(1, &id);
    for (State::Buffer& b : s.buffers) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
}

bool OpenAlOutput::isOpen() const { return state_->context != nullptr; }

bool OpenAlOutput::Begin(std::size_t slot, const AudioVoice& voice, double /*now*/) {
    State& s = *state_;
    if (!s.context || !voice.clip) return false;
    s.MakeCurrent();
    const ALuint buffer = s.BufferFor(voice.clip);
    if (!buffer) return false;
    const ALuint source = s.TakeSource();
    if (!source) {
        // Warns once in the life of the output, as the flag is never reset.
        if (!s.warnedFull) Log::Warning("Audio: too many sounds at once; further ones are dropped");
        s.warnedFull = true;
        return false;
    }
    // Slots skipped by the growth hold 0, which reads as no source.
    if (slot >= s.slotSources.size()) s.slotSources.resize(slot + 1, 0);
    s.slotSources[slot] = source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, voice.settings);
    alSourcePlay(source);
    // Pausing has no effect on a source that never played, so it is started first. That leaves it
    // in the paused state, which Hold can resume and IsOver does not take for the end.
    if (voice.settings.paused) alSourcePause(source);
    return true;
}

void OpenAlOutput::Follow(std::size_t slot, const AudioVoiceSettings& settings) {
    const ALuint source = state_->SourceIn(slot);
    if (!source) return;
    Apply(source, settings);
    Hold(source, settings.paused);
}

void OpenAlOutput::End(std::size_t slot) {
    State& s = *state_;
    const ALuint source = s.SourceIn(slot);
    if (!source) return;
    s.MakeCurrent();
    alSourceStop(source);
    // The buffer can only be changed on a stopped source, hence the stop first. Detaching it keeps
    // a pooled source from holding on to a clip's buffer.
    alSourcei(source, AL_BUFFER, 0);
    s.slotSources[slot] = 0;
    s.freeSources.push_back(source);
}

void OpenAlOutput::Advance(double /*now*/) {
    // The device keeps its own time; only make sure the calls of this frame reach this engine's context.
    if (state_->context) state_->MakeCurrent();
}

bool OpenAlOutput::IsOver(std::size_t slot) const {
    const ALuint source = state_->SourceIn(slot);
    if (!source) return true;
    ALint playState = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &playState);
    // A paused sound is not over, and a looping one does not stop by itself, so it lasts until
    // End.
    return playState == AL_STOPPED || playState == AL_INITIAL;
}

}  // namespace engine
