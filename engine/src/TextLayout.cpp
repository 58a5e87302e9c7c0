/*
 * Splits text into lines and works out where each one starts, for the Layout template to place
 * glyphs. BreakLines must run first: it fills lines_, which BlockHeight and so FirstBaseline
 * count. Lines are byte ranges into the caller's text, not copies, and Width measures them with
 * the same kerning and advances that Layout applies, so alignment matches what is drawn.
 */
#include "TextLayout.h"

namespace engine {

namespace {

enum class Row { Upper, Middle, Lower };
enum class Column { Left, Center, Right };

// Relies on the anchors being numbered row by row, three to a row: value 5 is row 1, column 2, so
// Middle and Right.
Row RowOf(TextAnchor a) { return static_cast<Row>(static_cast<int>(a) / 3); }
Column ColumnOf(TextAnchor a) { return static_cast<Column>(static_cast<int>(a) % 3); }

}  // namespace

// The caller must ensure i < text.size(). Each call moves i by at least one byte, so decoding
// loops end even on bad input. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
char32_t TextLayout::Decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        c = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        c = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++i;
        return U'?';
    }
    // A sequence cut off by the end of the text consumes what is left and reads as a single "?".
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        i = text.size();
        return U'?';
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xc0) != 0x80) {
            // Stops at the offending byte without consuming it, so C3 41 reads as "?" and then
            // "A".
            i += static_cast<std::size_t>(k);
            return U'?';
        }
        c = (c << 6) | (next & 0x3f);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

float TextLayout::Width(const Font& font, std::string_view text, std::size_t begin, std::size_t end, float size) {
    float width = 0.f;
    char32_t previous = 0;
    for (std::size_t i = begin; i < end;) {
        const char32_t c = Decode(text, i);
        if (previous) width += font.Kerning(previous, c) * size;
        width += font.Find(c).advance * size;
        previous = c;
    }
    return width;
}

float TextLayout::Measure(const Font& font, std::string_view text, float size) {
    return Width(font, text, 0, text.size(), size);
}

// Yields at least one line, even for empty text, and a trailing newline adds an empty one.
void TextLayout::BreakLines(const Font& font, std::string_view text, float size, float maxWidth) {
    lines_.clear();
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        BreakParagraph(font, text, begin, end, size, maxWidth);
        if (newline == std::string_view::npos) break;
        begin = newline + 1;
    }
}

// Greedy wrapping, measured from the line's start each time so that inner spaces and kerning
// count. With unit advances, no kerning and maxWidth 5, "aaa bbb" measures 3, then 7, so it splits
// into bytes [0, 3) and [4, 7).
void TextLayout::BreakParagraph(const Font& font, std::string_view text, std::size_t begin, std::size_t end, float size,
                                float maxWidth) {
    if (maxWidth <= 0.f || Width(font, text, begin, end, size) <= maxWidth) {
        lines_.push_back({begin, end, Width(font, text, begin, end, size)});
        return;
    }
    std::size_t lineBegin = begin;
    std::size_t lineEnd = begin;  // end of the last word that fits
    std::size_t i = begin;
    while (i <= end) {
        const std::size_t space = text.find(' ', i);
        const std::size_t wordEnd = space == std::string_view::npos || space > end ? end : space;
        const float width = Width(font, text, lineBegin, wordEnd, size);
        // Breaks only if the line already holds something; otherwise an overlong word would be
        // retried forever.
        if (width > maxWidth && lineEnd > lineBegin) {
            lines_.push_back({lineBegin, lineEnd, Width(font, text, lineBegin, lineEnd, size)});
            lineBegin = lineEnd;
            while (lineBegin < end && text[lineBegin] == ' ') ++lineBegin;
            lineEnd = lineBegin;
            continue;  // the same word again, on the new line
        }
        lineEnd = wordEnd;
        i = wordEnd + 1;
    }
    lines_.push_back({lineBegin, lineEnd, Width(font, text, lineBegin, lineEnd, size)});
}

float TextLayout::BlockHeight(const Font& font, float size, float lineStep) const {
    const float lines = static_cast<float>(lines_.size());
    // Line steps count only between baselines; the ascent and descent cover the outer edges. Three
    // lines at step 20 with a 16-unit glyph span make 56.
    return (lines - 1.f) * lineStep + (font.ascent() - font.descent()) * size;
}

float TextLayout::FirstBaseline(const Font& font, float size, const Rect& box, TextAnchor anchor,
                                float lineStep) const {
    const float height = BlockHeight(font, size, lineStep);
    float top = box.y + box.height;
    // Centres the block: in a box 100 high at y = 0, a block of 40 has its top at 70, with 30 free
    // on either side.
    if (RowOf(anchor) == Row::Middle) top = box.y + (box.height + height) * 0.5f;
    if (RowOf(anchor) == Row::Lower) top = box.y + height;
    return top - font.ascent() * size;
}

float TextLayout::LineStart(const Rect& box, TextAnchor anchor, float width) const {
    switch (ColumnOf(anchor)) {
        case Column::Left:
            return box.x;
        case Column::Center:
            // A line wider than the box overhangs both sides equally: 120 in a box of 100 starts
            // 10 before its left edge.
            return box.x + (box.width - width) * 0.5f;
        case Column::Right:
            return box.x + box.width - width;
    }
    return box.x;
}

}  // namespace engine
