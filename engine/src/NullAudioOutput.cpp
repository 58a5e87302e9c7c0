/*
 * Simulates playback by adding up a position for each slot. Begin starts a slot's track and
 * records the start, Advance moves the tracks on with the latest settings from Follow, and IsOver
 * reads the flag Advance leaves. Begin and Advance must be given times from the same clock, as
 * only the difference counts.
 */
#include "NullAudioOutput.h"

#include <cmath>

namespace engine {

namespace {
/// Clocks are sums of frame times; allow for their rounding (as tweens do).
constexpr double kSlack = 1e-6;
constexpr std::size_t kInitialTracks = 32;
}  // namespace

NullAudioOutput::NullAudioOutput() {
    tracks_.reserve(kInitialTracks);
    played_.reserve(kInitialTracks);
}

bool NullAudioOutput::Begin(std::size_t slot, const AudioVoice& voice, double now) {
    if (!voice.clip) return false;
    if (slot >= tracks_.size()) tracks_.resize(slot + 1);
    Track& t = tracks_[slot];
    t = Track{};
    t.length = voice.clip->length();
    t.clock = now;
    t.settings = voice.settings;
    t.playing = true;
    Record(voice, now);
    return true;
}

void NullAudioOutput::Record(const AudioVoice& voice, double now) {
    // At 8192 records the first 4096 are erased, leaving 4097 after this start.
    if (played_.size() >= kMaxRecords) played_.erase(played_.begin(), played_.begin() + kMaxRecords / 2);
    played_.push_back(
        PlayRecord{voice.clip->name(), now, voice.settings.pitch, voice.settings.loop, voice.oneShot, voice.source});
}

void NullAudioOutput::Follow(std::size_t slot, const AudioVoiceSettings& settings) {
    if (slot < tracks_.size()) tracks_[slot].settings = settings;
}

void NullAudioOutput::End(std::size_t slot) {
    if (slot < tracks_.size()) tracks_[slot] = Track{};
}

void NullAudioOutput::Advance(double now) {
    for (Track& t : tracks_)
        if (t.playing && !t.over) AdvanceTrack(t, now);
}

void NullAudioOutput::AdvanceTrack(Track& t, double now) {
    if (!t.settings.paused) t.position += (now - t.clock) * t.settings.pitch;
    // Moves on even while paused, so that the pause isn't counted on resuming. At pitch 2, going
    // from 3.0 to 3.5 adds 1.0 to the position.
    t.clock = now;
    if (t.position + kSlack < t.length) return;
    // A looping sound goes round again with the time past its end; an empty clip cannot loop.
    if (t.settings.loop && t.length > 0.0) {
        // In a 2 second clip, position 5 becomes 1.
        t.position = std::fmod(t.position, t.length);
        return;
    }
    t.over = true;
}

bool NullAudioOutput::IsOver(std::size_t slot) const { return slot >= tracks_.size() || tracks_[slot].over; }

}  // namespace engine
