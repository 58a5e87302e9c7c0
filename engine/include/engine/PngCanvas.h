#pragma once
// A picture drawn in software: filled shapes (one or more outlines, filled even-odd, so a ring is two
// circles), lines of a given width, discs and rings, and text in the engine's font with a halo that
// keeps it readable over anything. Each is blended over what is drawn already with its colour's alpha,
// and edges are smoothed. Coordinates are pixels from the top left, y down. For maps and diagrams that
// tools write without a window or GL; a few thousand shapes a picture.
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/PngImage.h"

namespace engine {

class Font;

class PngCanvas {
public:
    /// A picture of `width` x `height` pixels filled with `background`. [Limit: each 1..16384]
    PngCanvas(int width, int height, Color background);
    ~PngCanvas();
    PngCanvas(const PngCanvas&) = delete;
    PngCanvas& operator=(const PngCanvas&) = delete;

    /// Fills the inside of `outlines` (each a closed polygon), even-odd: an outline inside another cuts
    /// a hole.
    void Fill(std::span<const std::vector<Vec2>> outlines, Color color);
    void Polygon(std::span<const Vec2> corners, Color color);
    /// A straight line `width` pixels wide with square ends.
    void Line(Vec2 from, Vec2 to, float width, Color color);
    /// A line through `points`, with round joints.
    void Polyline(std::span<const Vec2> points, float width, Color color);
    void Disc(Vec2 centre, float radius, Color color);
    /// A circle's outline `width` pixels wide, centred on `radius`.
    void Ring(Vec2 centre, float radius, float width, Color color);

    /// Loads the font text is drawn in; false when it cannot be read (text then draws nothing).
    bool LoadFont(const std::filesystem::path& file);
    /// The engine's default font file.
    static std::filesystem::path DefaultFontFile();
    /// Draws `text` on one line, its left end at `at.x` and its middle at `at.y`, letters `size` pixels
    /// per em, with a `halo` outline about a tenth of the size wide (transparent: none).
    void Text(Vec2 at, std::string_view text, float size, Color color, Color halo);
    /// How wide Text draws `text`. [Units: px]
    float TextWidth(std::string_view text, float size) const;

    const PngImage& image() const { return image_; }

private:
    /// Blends `color` at `coverage` (0..1) into the pixel (x, y).
    void Blend(int x, int y, Color color, float coverage);
    /// Draws the glyphs once, with `color` where the distance field is above `edge`.
    void Glyphs(Vec2 at, std::string_view text, float size, Color color, float edge);

    PngImage image_;
    std::unique_ptr<Font> font_;
    /// Coverage of the pixels of one row, reused from shape to shape.
    std::vector<float> row_;
    std::vector<float> crossings_;
};

}  // namespace engine
