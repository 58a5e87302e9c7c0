#pragma once
// The audio output on the sound device, through OpenAL Soft: each clip becomes one OpenAL buffer when it
// first plays, and each playing sound takes one OpenAL source from a fixed pool. The OpenAL types stay in
// the source file.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

class OpenAlOutput final : public AudioOutput {
public:
    /// Sounds that can play at once; a sound asked for beyond that is dropped.
    static constexpr std::size_t kMaxSources = 64;

    /// Opens the default sound device; see isOpen().
    OpenAlOutput();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    /// A device and its context were opened.
    bool isOpen() const;

    bool isDevice() const override { return true; }
    bool Begin(std::size_t slot, const AudioVoice& voice, double now) override;
    void Follow(std::size_t slot, const AudioVoiceSettings& settings) override;
    void End(std::size_t slot) override;
    void Advance(double now) override;
    bool IsOver(std::size_t slot) const override;
    const std::vector<PlayRecord>& played() const override { return noRecords_; }
    void ClearPlayed() override {}

private:
    struct State;
    std::unique_ptr<State> state_;
    const std::vector<PlayRecord> noRecords_;
};

}  // namespace engine
