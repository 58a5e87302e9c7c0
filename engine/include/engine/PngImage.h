#pragma once
// An RGBA picture in memory, rows from the top, that can be read from and written to PNG files (stb_image
// and stb_image_write): screenshots, sprites from the resource folder, and tests that look at them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PngImage {
public:
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, top row first.
    std::vector<std::uint8_t> pixels;

    /// The PNG at `file` as RGBA, or nothing when it cannot be read or decoded.
    static std::optional<PngImage> Load(const std::filesystem::path& file);
    /// The picture encoded as a PNG file's bytes; empty when it has no pixels.
    std::string Encode() const;
    /// Writes the PNG to `file` atomically (never half a file); false on any failure.
    bool Save(const std::filesystem::path& file) const;

    /// The pixel at (x, y) from the top left as 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const;
    /// Number of different colours, counting up to `limit`.
    int CountColors(int limit) const;
};

}  // namespace engine
