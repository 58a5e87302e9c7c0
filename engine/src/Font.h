#pragma once
// A TrueType font turned into a signed-distance atlas with stb_truetype: every glyph of Latin-1 (and a
// few more: euro, ellipsis, bullet) is drawn once at kBakeEm pixels per em as a distance field, so that
// the text shader draws it sharp at any size, with an outline if asked. All metrics are in ems (multiply
// by the size); y grows upwards from the baseline.
//
// The default font is DejaVu Sans from fonts-dejavu-core (a build setting); RendererOptions::fontFile
// names another file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Font {
public:
    /// Width and height of the atlas. [Units: px]
    static constexpr int kAtlasSize = 1024;
    /// Pixels per em at which the distance fields are drawn. [Units: px]
    static constexpr float kBakeEm = 48.f;
    /// Distance field around each glyph; 0.5 in the atlas is the outline of the glyph, and one
    /// atlas pixel of distance is 1 / (2 * kPadding). [Units: px]
    static constexpr int kPadding = 6;

    struct Glyph {
        /// Pen movement after the glyph. [Units: em]
        float advance = 0.f;
        /// Lower-left corner of the glyph's quad relative to the pen on the baseline. [Units: em]
        Vec2 offset{0.f};
        /// Size of the quad (zero for blanks). [Units: em]
        Vec2 size{0.f};
        /// Atlas coordinates of the quad's lower-left and upper-right corners.
        Vec2 uvMin{0.f};
        Vec2 uvMax{0.f};
    };

    /// The font in `file`, or nullptr (and one warning line) when it cannot be read or does not fit.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    /// The DejaVu Sans file of fonts-dejavu-core (the build's font setting).
    static std::filesystem::path DefaultFile();
    ~Font();

    /// The glyph of `codepoint`; "?" for one the atlas lacks.
    const Glyph& Find(char32_t codepoint) const;
    /// Extra pen movement between two glyphs. [Units: em]
    float Kerning(char32_t left, char32_t right) const;
    /// Height above the baseline. [Units: em]
    float ascent() const { return ascent_; }
    /// Depth below the baseline, negative. [Units: em]
    float descent() const { return descent_; }
    /// Baseline to baseline. [Units: em]
    float lineHeight() const { return lineHeight_; }
    /// The distance atlas, one byte per pixel, rows from the top (v = 0).
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }

private:
    Font() = default;
    bool Bake();
    bool BakeGlyph(char32_t codepoint, Glyph& glyph, int& penX, int& penY, int& rowHeight);

    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> data_;
    std::vector<std::uint8_t> atlas_;
    /// Glyphs of codepoints 0..255, then the extra ones in kExtra order.
    std::array<Glyph, 256> latin_{};
    std::array<Glyph, 3> extra_{};
    float scale_ = 1.f;
    float ascent_ = 0.8f;
    float descent_ = -0.2f;
    float lineHeight_ = 1.2f;
};

}  // namespace engine
