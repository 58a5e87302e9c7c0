/*
 * Reads and writes 16-bit PCM WAV audio, in memory or through a file. Decoding checks the RIFF and
 * WAVE tags, then walks the chunks: a format chunk is checked and remembered, and the first data
 * chunk after it ends the walk and becomes the samples. A refusal returns no value and leaves its
 * reason in the caller's error string, if one was given. Encoding builds a 44-byte header and the
 * samples, low byte first, in one buffer.
 */
#include "engine/WavFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;

// Does no bounds check, so the caller must know that both bytes from `at` exist; ReadU32 needs
// four in the same way.
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(ReadU16(b, at)) | (static_cast<std::uint32_t>(ReadU16(b, at + 2)) << 16);
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    // A tag that would run past the end counts as absent, which keeps the loop below inside the
    // buffer.
    if (at + tag.size() > b.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

std::optional<WavFile::Data> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

/// What the "fmt " chunk says, checked against what the game plays.
struct Format {
    int channels = 0;
    int sampleRate = 0;
};

// Calls Fail just for the message, since that returns an optional of another type.
std::optional<Format> ParseFormat(std::span<const std::uint8_t> chunk, std::string* error) {
    // The fields read below end at byte 16, so this one check covers them, except the extensible
    // tag, which has its own size test.
    if (chunk.size() < 16) {
        Fail(error, "format chunk too short");
        return std::nullopt;
    }
    const std::uint16_t tag = ReadU16(chunk, 0);
    // The extensible header names its real format in the first two bytes of its sub-format GUID.
    const bool extensiblePcm = tag == kFormatExtensible && chunk.size() >= 26 && ReadU16(chunk, 24) == kFormatPcm;
    if (tag != kFormatPcm && !extensiblePcm) {
        Fail(error, "not PCM (format " + std::to_string(tag) + ")");
        return std::nullopt;
    }
    Format f{ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4))};
    const std::uint16_t bits = ReadU16(chunk, 14);
    if (bits != 16) {
        Fail(error, std::to_string(bits) + "-bit samples, only 16-bit are played");
        return std::nullopt;
    }
    if (f.channels != 1 && f.channels != 2) {
        Fail(error, std::to_string(f.channels) + " channels, only mono and stereo are played");
        return std::nullopt;
    }
    // A rate of 2^31 or more turns negative in the cast to int, so this refuses it along with
    // zero.
    if (f.sampleRate <= 0) {
        Fail(error, "no sample rate");
        return std::nullopt;
    }
    return f;
}

std::vector<std::int16_t> ParseSamples(std::span<const std::uint8_t> chunk, int channels) {
    // A trailing partial frame (some writers leave one) is dropped.
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    // Whole frames first, then samples: 10 bytes of stereo are 10 / 4 = 2 frames, so 4 samples,
    // and the last 2 bytes are left out.
    const std::size_t count = chunk.size() / frameBytes * static_cast<std::size_t>(channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(ReadU16(chunk, 2 * i));
    return samples;
}

}  // namespace

std::optional<WavFile::Data> WavFile::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return Fail(error, "not a RIFF WAVE file");
    std::optional<Format> format;
    std::size_t at = 12;
    // Needs a whole chunk header, so a tail of under 8 bytes ends the walk. It also keeps `start`
    // within the buffer, so the subtraction below cannot wrap.
    while (at + kChunkHeader <= bytes.size()) {
        const std::size_t declared = ReadU32(bytes, at + 4);
        const std::size_t start = at + kChunkHeader;
        // Writers that stream often leave the size of the last chunk too large: read what is there.
        const std::size_t size = std::min(declared, bytes.size() - start);
        auto chunk = bytes.subspan(start, size);
        if (HasTag(bytes, at, "fmt ")) {
            format = ParseFormat(chunk, error);
            // ParseFormat has already filled in the error.
            if (!format) return std::nullopt;
        } else if (HasTag(bytes, at, "data")) {
            if (!format) return Fail(error, "sample data before the format chunk");
            return Data{ParseSamples(chunk, format->channels), format->channels, format->sampleRate};
        }
        // Chunks are padded to an even size.
        at = start + size + (size & 1);
    }
    return Fail(error, format ? "no sample data" : "no format chunk");
}

std::vector<std::uint8_t> WavFile::Encode(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples. Six samples give 36 + 12 = 48, in a buffer of 56 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint32_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<WavFile::Data> WavFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot read " + path.string());
    // An empty file gives an empty buffer, which Decode refuses.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Decode(bytes, error);
}

bool WavFile::Write(const std::filesystem::path& path, std::span<const std::int16_t> samples, int channels,
                    int sampleRate) {
    const std::vector<std::uint8_t> bytes = Encode(samples, channels, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors of buffered writes; a file that did not open also ends up
    // false here.
    return static_cast<bool>(out.flush());
}

}  // namespace engine
