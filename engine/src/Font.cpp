/*
 * Reads a TrueType file, draws its glyphs as distance fields into one atlas and answers lookups of
 * glyphs and kerning. Load keeps the file's bytes, sets up stb_truetype on them and calls Bake,
 * which passes a pen through BakeGlyph to fill the atlas row by row. Failure at one of these steps
 * gives no font at all, so a Font handed out is fully baked.
 */
#include "Font.h"

#include <cstring>

#include <stb_truetype.h>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr char32_t kExtra[] = {U'\u20ac', U'\u2026', U'\u2022'};
constexpr unsigned char kOnEdge = 128;
// A pixel of distance changes the value by 128 / 6, about 21.3, so the field falls from 128 on the
// outline to 0 at the edge of the padding.
constexpr float kDistanceScale = 128.f / Font::kPadding;

}  // namespace

struct Font::Info {
    stbtt_fontinfo font{};
};

Font::~Font() = default;

std::filesystem::path Font::DefaultFile() { return KEMBRA_DEFAULT_FONT; }

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    auto bytes = AtomicFile::Read(file);
    if (!bytes) {
        Log::Warning("Renderer: cannot read the font '" + file.string() + "'; text is not drawn");
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // stb_truetype keeps pointing into these bytes, so they must live, unmoved, as long as info_.
    font->data_.assign(bytes->begin(), bytes->end());
    font->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset) || !font->Bake()) {
        Log::Warning("Renderer: '" + file.string() + "' is not a usable TrueType font; text is not drawn");
        return nullptr;
    }
    return font;
}

bool Font::Bake() {
    const stbtt_fontinfo& info = info_->font;
    scale_ = stbtt_ScaleForMappingEmToPixels(&info, kBakeEm);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Ems per font unit: with 2048 units to the em, an ascent of 1536 becomes 0.75.
    const float perEm = scale_ / kBakeEm;
    ascent_ = static_cast<float>(ascent) * perEm;
    descent_ = static_cast<float>(descent) * perEm;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * perEm;
    atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    int penX = 1, penY = 1, rowHeight = 0;
    for (char32_t c = 32; c < 256; ++c) {
        // Skips the control codes 127 to 159; Find sends them to "?".
        if (c >= 127 && c < 160) continue;
        if (!BakeGlyph(c, latin_[c], penX, penY, rowHeight)) return false;
    }
    for (std::size_t i = 0; i < std::size(kExtra); ++i)
        if (!BakeGlyph(kExtra[i], extra_[i], penX, penY, rowHeight)) return false;
    return true;
}

bool Font::BakeGlyph(char32_t codepoint, Glyph& glyph, int& penX, int& penY, int& rowHeight) {
    const stbtt_fontinfo& info = info_->font;
    const int cp = static_cast<int>(codepoint);
    // A codepoint the font lacks shares the "?" entry and takes no atlas space. "?" itself goes
    // on, as it has nothing to fall back on.
    if (stbtt_FindGlyphIndex(&info, cp) == 0 && codepoint != U'?') {
        glyph = Find(U'?');
        return true;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
    const float perEm = scale_ / kBakeEm;
    glyph.advance = static_cast<float>(advance) * perEm;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* field =
        stbtt_GetCodepointSDF(&info, scale_, cp, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    if (!field) return true;  // a blank: advance only
    // Starts a new row when the glyph and its one-pixel gap do not fit: at penX 1000 a width of 30
    // needs 1031 of 1024.
    if (penX + w + 1 > kAtlasSize) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
    }
    if (penY + h + 1 > kAtlasSize) {
        stbtt_FreeSDF(field, nullptr);
        return false;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&atlas_[static_cast<std::size_t>(penY + row) * kAtlasSize + static_cast<std::size_t>(penX)],
                    field + static_cast<std::size_t>(row) * static_cast<std::size_t>(w), static_cast<std::size_t>(w));
    stbtt_FreeSDF(field, nullptr);
    // stb's offsets are in pixels with y down from the baseline; ours are ems with y up.
    glyph.offset = Vec2(static_cast<float>(xoff), -static_cast<float>(yoff + h)) / kBakeEm;
    // The quad includes the padding on both sides, so it is larger than the visible shape.
    glyph.size = Vec2(static_cast<float>(w), static_cast<float>(h)) / kBakeEm;
    const float texel = 1.f / kAtlasSize;
    // Atlas rows run downwards, so the lower edge of the quad has the larger v.
    glyph.uvMin = Vec2(static_cast<float>(penX), static_cast<float>(penY + h)) * texel;
    glyph.uvMax = Vec2(static_cast<float>(penX + w), static_cast<float>(penY)) * texel;
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
    return true;
}

const Font::Glyph& Font::Find(char32_t codepoint) const {
    if (codepoint < 256 && (codepoint >= 32 && (codepoint < 127 || codepoint >= 160))) return latin_[codepoint];
    for (std::size_t i = 0; i < std::size(kExtra); ++i)
        if (kExtra[i] == codepoint) return extra_[i];
    return latin_[U'?'];
}

float Font::Kerning(char32_t left, char32_t right) const {
    const int kern = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right));
    // Font units to ems, as in Bake.
    return static_cast<float>(kern) * scale_ / kBakeEm;
}

}  // namespace engine
