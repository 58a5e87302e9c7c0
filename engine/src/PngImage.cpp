/*
 * Converts between image files and RGBA pixels in memory, with stb doing the coding and AtomicFile
 * the disk access. Load reports failure as nullopt and Encode as an empty string, which Save
 * relies on. At packs a pixel into one integer, and CountColors uses that as its key.
 */
#include "engine/PngImage.h"

#include <algorithm>
#include <unordered_set>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/AtomicFile.h"

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<PngImage> PngImage::Load(const std::filesystem::path& file) {
    auto bytes = AtomicFile::Read(file);
    if (!bytes || bytes->empty()) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds, so the size computed below fits; channels
    // receives the file's own count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                             static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!decoded) return std::nullopt;
    PngImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(decoded);
    return image;
}

std::string PngImage::Encode() const {
    std::string out;
    // Too few pixels would make the encoder read past the buffer.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) return out;
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, pixels.data(), width * 4)) out.clear();
    return out;
}

bool PngImage::Save(const std::filesystem::path& file) const {
    const std::string bytes = Encode();
    // A failed encoding stops here, before the existing file is touched.
    return !bytes.empty() && AtomicFile::Write(file, bytes);
}

// Red ends up in the highest byte: opaque red is 0xff0000ff. The coordinates must lie inside the
// image.
std::uint32_t PngImage::At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
           (std::uint32_t{pixels[i + 2]} << 8) | pixels[i + 3];
}

int PngImage::CountColors(int limit) const {
    std::unordered_set<std::uint32_t> seen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seen.insert(At(x, y));
            // Stops early, so a result equal to limit means that many colours or more. Colours
            // differing just in alpha count separately.
            if (static_cast<int>(seen.size()) >= limit) return limit;
        }
    return static_cast<int>(seen.size());
}

}  // namespace engine
