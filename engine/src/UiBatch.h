#pragma once
// Turns the user interface of the current engine into triangles for one draw: every enabled canvas in
// drawing order (UiSystem::GetCanvasesInDrawOrder), and in each the graphics in hierarchy order
// (Canvas::GetGraphics). Images become quads of their sprite (Simple, Sliced, Filled horizontally,
// vertically or radially from the top, clockwise; Tiled draws as Simple), text becomes glyph quads laid
// out in its rectangle (with a thin dark outline, so that it reads over the 3D scene); both take the graphic's
// effective colour (canvas groups included) and the rotation and scale of their RectTransforms. Overlay text (the
// frame-rate label) goes on top of all. Every buffer is kept between frames.
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "TextLayout.h"
#include "UiVertex.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
class Image;
class SpriteAtlas;
class Text;

class UiBatch {
public:
    /// Empties the batch and adds the whole user interface. `font` may be null: text is then left out.
    void Build(SpriteAtlas& sprites, const Font* font);
    /// Adds one line of text with its top-left corner at `topLeft` (screen pixels), `size` pixels per em,
    /// outlined so that it reads over any picture.
    void AddOverlayText(const Font& font, std::string_view text, Vec2 topLeft, float size, Color color);

    void AddImage(const Image& image, SpriteAtlas& sprites);
    void AddText(const Text& text, const Font& font);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    /// Graphics drawn in the last Build.
    std::size_t graphicCount() const { return graphicCount_; }

private:
    void Quad(const glm::mat4& toScreen, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, float mode);
    void Corner(const glm::mat4& toScreen, Vec2 local, Vec2 uv, Color color, float mode);
    void Sliced(const glm::mat4& toScreen, const Rect& rect, const Vec4& border, Vec2 uvMin, Vec2 uvMax,
                Vec2 spriteSize, Color color);
    void Radial(const glm::mat4& toScreen, const Rect& rect, Vec2 uvMin, Vec2 uvMax, float amount, Color color);

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<UiVertex> vertices_;
    TextLayout layout_;
    std::size_t graphicCount_ = 0;
};

}  // namespace engine
