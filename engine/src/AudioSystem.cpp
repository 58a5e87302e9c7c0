/*
 * Plays sounds through a pool of voices, where a voice's index is also its slot number in the
 * output. Play requests only fill in a voice; Update, hooked to the engine's audio stage, starts
 * it once it is due and from then on passes the source's current settings along. A voice is
 * released when its sound is over, its source is gone or a stop asks for it. The output is silent
 * when headless or when no device opens.
 */
#include "engine/AudioSystem.h"

#include <algorithm>

#include "NullAudioOutput.h"
#include "OpenAlOutput.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
/// Clocks are sums of frame times; allow for their rounding (as tweens do).
constexpr double kSlack = 1e-6;
constexpr std::size_t kInitialVoices = 32;
constexpr float kMinPitch = 0.01f;
}  // namespace

AudioSystem::AudioSystem() : output_(OpenOutput()), clips_(Engine::Current().options().soundFolder) {
    voices_.reserve(kInitialVoices);
    Engine::Current().AddStageHook(Engine::Stage::Audio, [this] { Update(); });
}

// Runs while output_ still exists, since members are destroyed after this body, so begun voices
// can be ended on it.
AudioSystem::~AudioSystem() {
    for (std::size_t i = 0; i < voices_.size(); ++i) Release(i);
}

AudioSystem& AudioSystem::Current() { return Engine::Current().Module<AudioSystem>(); }

std::unique_ptr<AudioOutput> AudioSystem::OpenOutput() {
    if (!Application::isHeadless()) {
        auto device = std::make_unique<OpenAlOutput>();
        if (device->isOpen()) return device;
        Log::Warning("Audio: no sound device opened; sounds are silent");
    }
    return std::make_unique<NullAudioOutput>();
}

double AudioSystem::Now() { return Time::unscaledTime(); }

// Voices still waiting for their start time count as playing; those whose source is gone do not,
// even before Update frees them.
std::size_t AudioSystem::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used && v.sound.source; }));
}

// The source's volume is clamped to 0..1 but the voice's scale has no upper limit: volume 0.8 with
// scale 2 gives 1.6. One-shots never loop, whatever the source says.
AudioVoiceSettings AudioSystem::SettingsOf(const AudioSource& source, const Voice& voice) {
    AudioVoiceSettings s;
    s.pitch = std::max(source.pitch, kMinPitch);
    s.volume = source.mute ? 0.f : std::clamp(source.volume, 0.f, 1.f) * voice.volumeScale;
    s.loop = !voice.sound.oneShot && source.loop;
    s.paused = source.paused;
    return s;
}

bool AudioSystem::BelongsTo(const Voice& voice, const AudioSource& source) const {
    return voice.used && voice.sound.source.Id() == source.Id();
}

// The caller must set `used`, or the next call may hand out the same voice. The reference is good
// only until the next call, because growing the vector can move the voices.
AudioSystem::Voice& AudioSystem::TakeVoice() {
    for (Voice& v : voices_)
        if (!v.used) return v;
    // Grows only when more sounds play at once than ever before.
    return voices_.emplace_back();
}

void AudioSystem::PlayOwn(AudioSource& source, double delay) {
    // Stopping comes before the clip check, so playing a source without a clip still ends its
    // previous sound. Its one-shots go on.
    StopOwn(source);
    if (!source.clip) return;
    Voice& v = TakeVoice();
    v.sound = AudioVoice{source.clip, Ref<AudioSource>(source), false, {}};
    // A negative delay counts as none; at time 10 a delay of 0.5 gives a start at 10.5.
    v.startAt = Now() + std::max(0.0, delay);
    v.volumeScale = 1.f;
    v.used = true;
    v.begun = false;
}

// Takes a voice of its own and stops nothing, so one-shots of the same source can overlap.
void AudioSystem::PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    Voice& v = TakeVoice();
    v.sound = AudioVoice{std::move(clip), Ref<AudioSource>(source), true, {}};
    v.startAt = Now();
    v.volumeScale = std::max(0.f, volumeScale);
    v.used = true;
    v.begun = false;
}

void AudioSystem::StopAll(const AudioSource& source) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (BelongsTo(voices_[i], source)) Release(i);
}

void AudioSystem::StopOwn(const AudioSource& source) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (BelongsTo(voices_[i], source) && !voices_[i].sound.oneShot) Release(i);
}

// True from the moment PlayOwn fills the voice, so also during its delay.
bool AudioSystem::IsPlayingOwn(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return BelongsTo(v, source) && !v.sound.oneShot; });
}

void AudioSystem::Update() {
    const double now = Now();
    // The output gets the new time before any voice asks it whether its sound is over.
    output_->Advance(now);
    for (std::size_t i = 0; i < voices_.size(); ++i) UpdateVoice(i, now);
}

void AudioSystem::UpdateVoice(std::size_t slot, double now) {
    Voice& v = voices_[slot];
    if (!v.used) return;
    AudioSource* source = v.sound.source.Get();
    if (!source) return Release(slot);
    if (!v.begun) {
        // Without the slack, a start at 10.5 would slip a whole frame when the clock sums to
        // 10.4999999.
        if (now + kSlack >= v.startAt) Begin(slot, *source, now);
        return;
    }
    if (output_->IsOver(slot)) return Release(slot);
    output_->Follow(slot, SettingsOf(*source, v));
}

void AudioSystem::Begin(std::size_t slot, AudioSource& source, double now) {
    Voice& v = voices_[slot];
    v.sound.settings = SettingsOf(source, v);
    // Set before the output is asked, so if it refuses, Release still calls End for the slot.
    v.begun = true;
    // An output that cannot play it (no free device source) drops it: it is over at once.
    if (!output_->Begin(slot, v.sound, now)) Release(slot);
}

// Does nothing on a free voice, so callers need not check. End is called only for begun voices, as
// the output has not been told of the others. Dropping the clip here frees its samples if nobody
// else holds them.
void AudioSystem::Release(std::size_t slot) {
    Voice& v = voices_[slot];
    if (!v.used) return;
    if (v.begun) output_->End(slot);
    v.sound.clip.reset();
    v.sound.source = nullptr;
    v.used = false;
    v.begun = false;
}

}  // namespace engine
