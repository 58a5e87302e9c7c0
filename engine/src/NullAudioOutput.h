#pragma once
// The audio output without a device (headless runs, machines without sound): nothing is heard, but each
// sound keeps time with the engine's unscaled clock at its pitch, so it ends when it would have ended,
// and every sound started is recorded for tests.
#include <cstddef>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

class NullAudioOutput final : public AudioOutput {
public:
    /// Records kept at most; the oldest half goes when full, so that long headless runs stay small.
    static constexpr std::size_t kMaxRecords = 8192;

    NullAudioOutput();

    bool isDevice() const override { return false; }
    bool Begin(std::size_t slot, const AudioVoice& voice, double now) override;
    void Follow(std::size_t slot, const AudioVoiceSettings& settings) override;
    void End(std::size_t slot) override;
    void Advance(double now) override;
    bool IsOver(std::size_t slot) const override;
    const std::vector<PlayRecord>& played() const override { return played_; }
    void ClearPlayed() override { played_.clear(); }

private:
    /// The simulated play position of one slot.
    struct Track {
        double length = 0.0;
        /// Seconds of the clip played (at pitch 1).
        double position = 0.0;
        /// Unscaled time up to which `position` is counted.
        double clock = 0.0;
        AudioVoiceSettings settings;
        bool playing = false;
        bool over = false;
    };
    void Record(const AudioVoice& voice, double now);
    static void AdvanceTrack(Track& track, double now);

    std::vector<Track> tracks_;
    std::vector<PlayRecord> played_;
};

}  // namespace engine
