#pragma once
// The WAV format of the game's sound clips: RIFF WAVE, uncompressed 16-bit PCM, mono or stereo, samples
// interleaved by channel. Reading refuses every other kind of file and says why. This file depends on
// nothing else of the engine, so that the build-time sound generator shares it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavFile {
public:
    struct Data {
        /// Interleaved samples: left, right, left, ... for stereo.
        std::vector<std::int16_t> samples;
        int channels = 1;
        int sampleRate = 0;
    };

    /// The sound in `bytes`, or nothing with the reason in `error` (when given).
    static std::optional<Data> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    /// The bytes of a WAV file holding `samples`.
    static std::vector<std::uint8_t> Encode(std::span<const std::int16_t> samples, int channels, int sampleRate);

    /// The sound in the file at `path`, or nothing with the reason in `error` (when given).
    static std::optional<Data> Read(const std::filesystem::path& path, std::string* error = nullptr);
    /// Writes a WAV file; false when the file cannot be written.
    static bool Write(const std::filesystem::path& path, std::span<const std::int16_t> samples, int channels,
                      int sampleRate);
};

}  // namespace engine
