#pragma once
// A sound the game can play: 16-bit PCM samples, mono or stereo, at a sample rate, under a name (the key
// the game finds it by). Clips are shared and never change once made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// A clip of interleaved `samples` (left, right, ... for stereo). [Limit: channels 1 or 2, sampleRate > 0]
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    /// The clip "<name>.wav" in the sound folder of the current engine's audio system (loaded once, then
    /// shared), or nullptr and one log line when there is none or it is not a 16-bit PCM WAV file.
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    /// Samples per channel.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds the clip lasts at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace engine
