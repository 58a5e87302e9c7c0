#pragma once
// Places the glyphs of a text in a box: lines break at "\n" and, when the box has a width, between
// words that would run past it; the block of lines sits in the box by the anchor (a word longer than
// the box keeps its line and runs over, and so do lines past the box's height). Coordinates are the
// box's own (y up), in the units of `size` (one em). Text is UTF-8; bytes that are not valid UTF-8 read
// as "?". The line list is kept between calls, so laying out text every frame allocates nothing.
#include <cstddef>
#include <string_view>
#include <vector>

#include "Font.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Text.h"

namespace engine {

class TextLayout {
public:
    struct Quad {
        Vec2 min{0.f};
        Vec2 max{0.f};
        Vec2 uvMin{0.f};
        Vec2 uvMax{0.f};
    };

    /// Lays out `text` at `size` per em in `box` and calls emit(const Quad&) for every visible glyph.
    /// `lineSpacing` multiplies the font's line height; `wrap` breaks lines at the box's width.
    template <class Emit>
    void Layout(const Font& font, std::string_view text, float size, const Rect& box, TextAnchor anchor,
                float lineSpacing, bool wrap, Emit&& emit) {
        BreakLines(font, text, size, wrap ? box.width : 0.f);
        const float lineStep = font.lineHeight() * size * lineSpacing;
        float baseline = FirstBaseline(font, size, box, anchor, lineStep);
        for (const Line& line : lines_) {
            float pen = LineStart(box, anchor, line.width);
            char32_t previous = 0;
            for (std::size_t i = line.begin; i < line.end;) {
                const char32_t c = Decode(text, i);
                if (previous) pen += font.Kerning(previous, c) * size;
                const Font::Glyph& glyph = font.Find(c);
                if (glyph.size.x > 0.f) {
                    const Vec2 min(pen + glyph.offset.x * size, baseline + glyph.offset.y * size);
                    emit(Quad{min, min + glyph.size * size, glyph.uvMin, glyph.uvMax});
                }
                pen += glyph.advance * size;
                previous = c;
            }
            baseline -= lineStep;
        }
    }

    /// Width of `text` on one line (no breaks) at `size` per em.
    static float Measure(const Font& font, std::string_view text, float size);
    /// Lines of the last layout.
    std::size_t lineCount() const { return lines_.size(); }
    /// The next codepoint of UTF-8 `text` at byte `i`, moving `i` past it.
    static char32_t Decode(std::string_view text, std::size_t& i);

private:
    /// Bytes [begin, end) of the text and their width, spaces at a wrap left out.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.f;
    };

    void BreakLines(const Font& font, std::string_view text, float size, float maxWidth);
    void BreakParagraph(const Font& font, std::string_view text, std::size_t begin, std::size_t end, float size,
                        float maxWidth);
    static float Width(const Font& font, std::string_view text, std::size_t begin, std::size_t end, float size);
    float FirstBaseline(const Font& font, float size, const Rect& box, TextAnchor anchor, float lineStep) const;
    float LineStart(const Rect& box, TextAnchor anchor, float width) const;
    float BlockHeight(const Font& font, float size, float lineStep) const;

    std::vector<Line> lines_;
};

}  // namespace engine
