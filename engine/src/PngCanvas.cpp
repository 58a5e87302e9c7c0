/*
 * Draws antialiased shapes and text into an RGBA picture held in memory, four bytes per pixel with
 * row 0 at the top. Shapes become closed outlines that Fill turns into per-pixel coverage, while
 * text takes its coverage from the font's distance atlas in Glyphs. Both routes end in Blend,
 * which does no bounds check, so they clip to the picture first. row_ and crossings_ are scratch
 * buffers shared by all fills, so two fills on one canvas must not run at once. Text needs a font
 * from LoadFont first.
 */
#include "engine/PngCanvas.h"

#include <algorithm>
#include <cmath>

#include "Font.h"

namespace engine {

namespace {

/// Rows sampled per pixel for smooth edges.
constexpr int kSubRows = 4;
constexpr float kPi = 3.14159265358979f;

// The number of sides grows with the radius to keep large circles smooth, within 24 to 180: radius
// 10 gives 24, radius 100 gives 80. Radius 0 puts all points on the centre, where Fill finds no
// crossings and draws nothing.
std::vector<Vec2> Circle(Vec2 centre, float radius) {
    const int sides = std::clamp(static_cast<int>(radius * 0.8f), 24, 180);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float angle = 2.f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

/// Decodes one UTF-8 character at `i`, moving `i` past it; U+FFFD for a broken sequence.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i++);
    if (first < 0x80) return first;
    const int extra = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, uses up just its
    // first byte, so the callers' loops still advance and no read passes the end.
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return 0xfffd;
    // The mask keeps the payload bits of the lead byte: five, four or three for one, two or three
    // extra bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = first & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) code = (code << 6) | (byte(i++) & 0x3f);
    return code;
}

}  // namespace

// A size out of range is clamped rather than refused, so image_ can differ from what was asked
// for.
PngCanvas::PngCanvas(int width, int height, Color background) {
    image_.width = std::clamp(width, 1, 16384);
    image_.height = std::clamp(height, 1, 16384);
    image_.pixels.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(std::lround(std::clamp(background.r, 0.f, 1.f) * 255.f)),
                                  static_cast<std::uint8_t>(std::lround(std::clamp(background.g, 0.f, 1.f) * 255.f)),
                                  static_cast<std::uint8_t>(std::lround(std::clamp(background.b, 0.f, 1.f) * 255.f)),
                                  static_cast<std::uint8_t>(std::lround(std::clamp(background.a, 0.f, 1.f) * 255.f))};
    for (std::size_t i = 0; i < image_.pixels.size(); i += 4) std::copy(rgba, rgba + 4, image_.pixels.begin() + i);
    row_.assign(static_cast<std::size_t>(image_.width) + 1, 0.f);
}

PngCanvas::~PngCanvas() = default;

// Mixes the colour over the pixel, weighted by its alpha times the coverage: a stored 100 under a
// channel of 1.0 at weight 0.5 becomes 50 + 127.5, rounded to 178. The caller must pass x and y
// inside the picture.
void PngCanvas::Blend(int x, int y, Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                                      static_cast<std::size_t>(x)) *
                                     4];
    const float source[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float mixed = static_cast<float>(p[c]) * (1.f - a) + std::clamp(source[c], 0.f, 1.f) * 255.f * a;
        p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.f, 255.f)));
    }
    // Alpha closes part of its remaining distance to 255, so an opaque pixel stays opaque and a
    // transparent one at weight 0.5 becomes 128.
    p[3] = static_cast<std::uint8_t>(std::lround(std::min(255.f, static_cast<float>(p[3]) + (255.f - p[3]) * a)));
}

// Scanline fill by the even-odd rule: winding direction does not matter, and an outline inside
// another cuts a hole. Coverage is sampled vertically at kSubRows heights but measured exactly
// along x. With no points, top stays at the height and bottom at 0, so no row is visited.
void PngCanvas::Fill(std::span<const std::vector<Vec2>> outlines, Color color) {
    float top = static_cast<float>(image_.height), bottom = 0.f;
    for (const auto& outline : outlines)
        for (const Vec2 p : outline) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(image_.height - 1, static_cast<int>(std::ceil(bottom)));
    const float width = static_cast<float>(image_.width);
    for (int y = firstRow; y <= lastRow; ++y) {
        std::fill(row_.begin(), row_.end(), 0.f);
        int from = image_.width, to = -1;
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Samples lie in the middle of each sub-row: row 5 is tested at 5.125, 5.375, 5.625
            // and 5.875.
            const float sy = static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / kSubRows;
            crossings_.clear();
            for (const auto& outline : outlines)
                for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
                    const Vec2 a = outline[i], b = outline[(i + 1) % n];
                    // Counting one end as inclusive makes a corner shared by two edges count once,
                    // so each closed outline yields an even number of crossings. It also skips
                    // horizontal edges, which would divide by zero below.
                    if ((a.y <= sy) == (b.y <= sy)) continue;
                    crossings_.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
                }
            std::sort(crossings_.begin(), crossings_.end());
            for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
                const float x0 = std::clamp(crossings_[i], 0.f, width), x1 = std::clamp(crossings_[i + 1], 0.f, width);
                if (x1 <= x0) continue;
                // An x1 equal to the picture width would index one pixel too far, so p1 stops at
                // the last column, which then gets its full share.
                const int p0 = static_cast<int>(x0), p1 = std::min(image_.width - 1, static_cast<int>(x1));
                from = std::min(from, p0);
                to = std::max(to, p1);
                if (p0 == p1) {
                    row_[static_cast<std::size_t>(p0)] += (x1 - x0) / kSubRows;
                    continue;
                }
                // A span from 2.25 to 4.5 gives pixel 2 0.75, pixel 3 1 and pixel 4 0.5, each
                // divided by kSubRows so that the sub-rows add up to at most full coverage.
                row_[static_cast<std::size_t>(p0)] += (static_cast<float>(p0 + 1) - x0) / kSubRows;
                for (int x = p0 + 1; x < p1; ++x) row_[static_cast<std::size_t>(x)] += 1.f / kSubRows;
                row_[static_cast<std::size_t>(p1)] += (x1 - static_cast<float>(p1)) / kSubRows;
            }
        }
        // Blending once per row, after all sub-rows are summed, applies a translucent colour once
        // per pixel. A row without spans keeps from above to, and the loop does not run.
        for (int x = from; x <= to; ++x) Blend(x, y, color, std::min(1.f, row_[static_cast<std::size_t>(x)]));
    }
}

void PngCanvas::Polygon(std::span<const Vec2> corners, Color color) {
    const std::vector<Vec2> outline(corners.begin(), corners.end());
    Fill(std::span<const std::vector<Vec2>>(&outline, 1), color);
}

void PngCanvas::Line(Vec2 from, Vec2 to, float width, Color color) {
    const Vec2 along = to - from;
    const float length = glm::length(along);
    // Too short to have a direction: a dot is drawn instead, which also avoids dividing by a
    // length near zero.
    if (length < 1e-4f) return Disc(from, width * 0.5f, color);
    // Half the width, at right angles to the line. From (0,0) to (10,0) with width 2 this is
    // (0,1), giving a box from y = -1 to y = 1 with flat ends.
    const Vec2 side = Vec2(-along.y, along.x) / length * (width * 0.5f);
    const Vec2 corners[4] = {from + side, to + side, to - side, from - side};
    Polygon(corners, color);
}

void PngCanvas::Polyline(std::span<const Vec2> points, float width, Color color) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width, color);
    // Discs cover the wedge left open where two segments meet at an angle. The first and last
    // points get none, so the ends stay flat.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) Disc(points[i], width * 0.5f, color);
}

void PngCanvas::Disc(Vec2 centre, float radius, Color color) {
    const std::vector<Vec2> outline = Circle(centre, radius);
    Polygon(outline, color);
}

// The inner circle is a hole under Fill's even-odd rule: radius 10 and width 4 fill between 8 and
// 12. When the width reaches the centre, the inner radius becomes 0 and the result is a full disc.
void PngCanvas::Ring(Vec2 centre, float radius, float width, Color color) {
    const std::vector<Vec2> outlines[2] = {Circle(centre, radius + width * 0.5f),
                                           Circle(centre, std::max(0.f, radius - width * 0.5f))};
    Fill(outlines, color);
}

bool PngCanvas::LoadFont(const std::filesystem::path& file) {
    // A failed load also drops the font loaded before, after which TextWidth returns 0 and Text
    // draws nothing.
    font_ = Font::Load(file);
    return font_ != nullptr;
}

std::filesystem::path PngCanvas::DefaultFontFile() { return Font::DefaultFile(); }

// Follows the same kerning and advance steps as the pen in Glyphs, so the two must change together
// for measured and drawn text to agree.
float PngCanvas::TextWidth(std::string_view text, float size) const {
    if (!font_) return 0.f;
    float width = 0.f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextCodepoint(text, i);
        if (previous) width += font_->Kerning(previous, code) * size;
        width += font_->Find(code).advance * size;
        previous = code;
    }
    return width;
}

void PngCanvas::Text(Vec2 at, std::string_view text, float size, Color color, Color halo) {
    if (!font_ || size <= 0.f) return;
    // One pixel of the picture in the atlas's distance units.
    const float pixel = Font::kBakeEm / size / (2.f * Font::kPadding);
    // A lower edge moves the outline outwards. The halo reaches 12% of the size but at least 1.5
    // pixels: 2.4 at size 20, 1.5 at size 10. It goes first so that the letters lie on top.
    if (halo.a > 0.f) Glyphs(at, text, size, halo, 0.5f - pixel * std::max(1.5f, size * 0.12f));
    Glyphs(at, text, size, color, 0.5f);
}

// Needs a loaded font and a positive size, both checked by Text. at.x is where the pen starts and
// at.y the vertical middle of the line; edge is the atlas value taken as the outline.
void PngCanvas::Glyphs(Vec2 at, std::string_view text, float size, Color color, float edge) {
    const float pixel = Font::kBakeEm / size / (2.f * Font::kPadding);
    const float baseline = at.y + (font_->ascent() + font_->descent()) * 0.5f * size;
    const std::vector<std::uint8_t>& atlas = font_->atlas();
    const auto sample = [&](float u, float v) {
        // Texel centres lie at half steps, hence the 0.5. The upper limit keeps x + 1 and y + 1
        // inside the atlas for the bilinear mix.
        const float fx = std::clamp(u * Font::kAtlasSize - 0.5f, 0.f, Font::kAtlasSize - 1.001f);
        const float fy = std::clamp(v * Font::kAtlasSize - 0.5f, 0.f, Font::kAtlasSize - 1.001f);
        const int x = static_cast<int>(fx), y = static_cast<int>(fy);
        const float tx = fx - static_cast<float>(x), ty = fy - static_cast<float>(y);
        const auto at = [&](int ax, int ay) {
            return static_cast<float>(
                       atlas[static_cast<std::size_t>(ay) * Font::kAtlasSize + static_cast<std::size_t>(ax)]) /
                   255.f;
        };
        const float top = at(x, y) * (1.f - tx) + at(x + 1, y) * tx;
        const float low = at(x, y + 1) * (1.f - tx) + at(x + 1, y + 1) * tx;
        return top * (1.f - ty) + low * ty;
    };
    float pen = at.x;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextCodepoint(text, i);
        if (previous) pen += font_->Kerning(previous, code) * size;
        previous = code;
        const Font::Glyph& glyph = font_->Find(code);
        const float left = pen + glyph.offset.x * size, top = baseline - (glyph.offset.y + glyph.size.y) * size;
        const float w = glyph.size.x * size, h = glyph.size.y * size;
        // Advances before the empty-box test, so that a glyph with nothing to draw, such as a
        // space, still takes up room.
        pen += glyph.advance * size;
        if (w <= 0.f || h <= 0.f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(left))),
                  x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(left + w)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top))),
                  y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(top + h)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float tx = (static_cast<float>(x) + 0.5f - left) / w,
                            ty = (static_cast<float>(y) + 0.5f - top) / h;
                if (tx < 0.f || tx > 1.f || ty < 0.f || ty > 1.f) continue;
                const float u = glyph.uvMin.x + tx * (glyph.uvMax.x - glyph.uvMin.x);
                // v runs against ty because picture rows go down: the top of the box reads
                // uvMax.y.
                const float v = glyph.uvMax.y + ty * (glyph.uvMin.y - glyph.uvMax.y);
                // A ramp one pixel wide around the edge: a sample equal to edge gives 0.5, and
                // half a pixel further in gives 1.
                const float coverage = std::clamp((sample(u, v) - edge) / pixel + 0.5f, 0.f, 1.f);
                Blend(x, y, color, coverage);
            }
    }
}

}  // namespace engine
