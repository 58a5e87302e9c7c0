/*
 * Rebuilds one list of screen-space triangles from the user interface. Build empties the list,
 * walks the canvases and their graphics, and sends each visible one to AddImage or AddText by its
 * type. These cut the shape into quads or a fan, and everything ends in Corner, which transforms a
 * point and appends one vertex. Triangles are drawn in list order, so overlay text has to be added
 * after Build, which would otherwise clear it.
 */
#include "UiBatch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Font.h"
#include "SpriteAtlas.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Steps of a full turn of a radial fill.
constexpr int kRadialSteps = 48;

// Maps `t`, from 0 to 1 on each axis, into the sprite's own part of the atlas.
Vec2 MixUv(Vec2 uvMin, Vec2 uvMax, Vec2 t) { return uvMin + (uvMax - uvMin) * t; }

/// The part of `rect` that a sprite of `size` covers when it keeps its aspect ratio, centred.
Rect FitAspect(const Rect& rect, Vec2 size) {
    if (size.x <= 0.f || size.y <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return rect;
    // The smaller ratio fits both sides: a 100 by 50 sprite in a 200 by 200 rectangle gets scale
    // 2, so it covers 200 by 100 with 50 free below and above.
    const float scale = std::min(rect.width / size.x, rect.height / size.y);
    const Vec2 fitted = size * scale;
    const Vec2 min = rect.center() - fitted * 0.5f;
    return {min.x, min.y, fitted.x, fitted.y};
}

}  // namespace

void UiBatch::Build(SpriteAtlas& sprites, const Font* font) {
    vertices_.clear();
    graphicCount_ = 0;
    auto* ui = Engine::Current().FindModule<UiSystem>();
    if (!ui) return;
    ui->GetCanvasesInDrawOrder(canvases_);
    for (Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->GetGraphics(graphics_);
        for (Graphic* graphic : graphics_) {
            // Fully transparent graphics add no vertices and are not counted.
            if (graphic->effectiveColor().a <= 0.f) continue;
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                AddImage(*image, sprites);
                ++graphicCount_;
            } else if (auto* text = dynamic_cast<Text*>(graphic); text && font) {
                AddText(*text, *font);
                ++graphicCount_;
            }
        }
    }
}

void UiBatch::Corner(const glm::mat4& toScreen, Vec2 local, Vec2 uv, Color color, float mode) {
    // Only x and y are kept, with no division by w, so the matrix must be affine.
    const Vec4 p = toScreen * Vec4(local, 0.f, 1.f);
    vertices_.push_back({Vec2(p), uv, color, mode});
}

// Two triangles share the diagonal from `min` to `max` and run the same way round; there is no
// index list, so those two corners are stored twice.
void UiBatch::Quad(const glm::mat4& toScreen, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, float mode) {
    Corner(toScreen, min, uvMin, color, mode);
    Corner(toScreen, {max.x, min.y}, {uvMax.x, uvMin.y}, color, mode);
    Corner(toScreen, max, uvMax, color, mode);
    Corner(toScreen, min, uvMin, color, mode);
    Corner(toScreen, max, uvMax, color, mode);
    Corner(toScreen, {min.x, max.y}, {uvMin.x, uvMax.y}, color, mode);
}

void UiBatch::AddImage(const Image& image, SpriteAtlas& sprites) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const SpriteAtlas::Sprite* sprite = image.sprite.empty() ? &sprites.white() : sprites.Find(image.sprite);
    // A name the atlas does not know falls back to the white sprite, like an empty name, so the
    // image still shows as a rectangle in its colour.
    if (!sprite) sprite = &sprites.white();
    const glm::mat4 toScreen = rt->localToScreenMatrix();
    const Color color = image.effectiveColor();
    Rect rect = rt->rect();
    // The white sprite has no picture to keep in proportion and fills the whole rectangle.
    if (image.preserveAspect && sprite != &sprites.white()) rect = FitAspect(rect, sprite->size);
    if (image.type == Image::Type::Sliced && sprite->border != Vec4(0.f)) {
        Sliced(toScreen, rect, sprite->border, sprite->uvMin, sprite->uvMax, sprite->size, color);
        return;
    }
    // Also takes a Sliced image whose sprite has no border.
    if (image.type != Image::Type::Filled) {
        Quad(toScreen, rect.min(), rect.max(), sprite->uvMin, sprite->uvMax, color, UiVertex::kSprite);
        return;
    }
    const float amount = std::clamp(image.fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        Radial(toScreen, rect, sprite->uvMin, sprite->uvMax, amount, color);
        return;
    }
    // Rectangle and texture are cut by the same share, so the picture is cropped and not squeezed:
    // amount 0.25 on a width of 200 draws the first 50 with the first quarter of the sprite.
    const Vec2 part = image.fillMethod == Image::FillMethod::Horizontal ? Vec2(amount, 1.f) : Vec2(1.f, amount);
    Quad(toScreen, rect.min(), rect.min() + rect.size() * part, sprite->uvMin,
         MixUv(sprite->uvMin, sprite->uvMax, part), color, UiVertex::kSprite);
}

// Draws a grid of nine quads: corners keep their proportions, edges stretch along one axis and the
// middle along both. In `border`, x and z are the low and high sides across, y and w the low and
// high sides upwards.
void UiBatch::Sliced(const glm::mat4& toScreen, const Rect& rect, const Vec4& border, Vec2 uvMin, Vec2 uvMax,
                     Vec2 spriteSize, Color color) {
    // Borders shrink together when the rectangle is smaller than they are.
    const float fit = std::min(
        {1.f, rect.width / std::max(border.x + border.z, 1e-3f), rect.height / std::max(border.y + border.w, 1e-3f)});
    const std::array<float, 4> xs = {rect.x, rect.x + border.x * fit, rect.x + rect.width - border.z * fit,
                                     rect.x + rect.width};
    const std::array<float, 4> ys = {rect.y, rect.y + border.y * fit, rect.y + rect.height - border.w * fit,
                                     rect.y + rect.height};
    // The texture cuts do not use `fit`: a shrunken corner still shows its whole part of the
    // sprite, for example the first 0.1 for a border of 10 in a size of 100.
    const std::array<float, 4> us = {0.f, border.x / spriteSize.x, 1.f - border.z / spriteSize.x, 1.f};
    const std::array<float, 4> vs = {0.f, border.y / spriteSize.y, 1.f - border.w / spriteSize.y, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(toScreen, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, MixUv(uvMin, uvMax, {us[i], vs[j]}),
                 MixUv(uvMin, uvMax, {us[i + 1], vs[j + 1]}), color, UiVertex::kSprite);
}

void UiBatch::Radial(const glm::mat4& toScreen, const Rect& rect, Vec2 uvMin, Vec2 uvMax, float amount, Color color) {
    // Angles clockwise from the top; the rectangle's corners are added so that its edges stay straight.
    const Vec2 half = rect.size() * 0.5f;
    const Vec2 centre = rect.center();
    const float end = amount * 2.f * kPi;
    // Room for 49 step angles and up to 4 corner angles.
    std::array<float, kRadialSteps + 6> angles{};
    std::size_t count = 0;
    // The number of steps is the same for every amount, so half a turn goes in steps of 3.75
    // degrees.
    for (int s = 0; s <= kRadialSteps; ++s) angles[count++] = end * static_cast<float>(s) / kRadialSteps;
    // x comes first because angles start at the top and not at the x axis. A square gives 45
    // degrees, and the other corners follow by mirroring.
    const float corner = std::atan2(half.x, half.y);
    for (float a : {corner, kPi - corner, kPi + corner, 2.f * kPi - corner})
        if (a < end) angles[count++] = a;
    // The corners were appended after the steps, but the fan needs rising angles. A corner that
    // coincides with a step only adds a triangle of practically no area.
    std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count));
    // Follows the ray from the centre to whichever edge it meets first. The huge value stands for
    // an edge the ray runs parallel to: at angle 0 only the top edge counts.
    const auto boundary = [&](float a) {
        const Vec2 d(std::sin(a), std::cos(a));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    // Texture coordinates come from the position in the rectangle, so the picture stays still
    // while the fill grows.
    const auto uvAt = [&](Vec2 p) {
        return MixUv(uvMin, uvMax, (p - rect.min()) / glm::max(rect.size(), Vec2(1e-6f)));
    };
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vec2 a = boundary(angles[i]), b = boundary(angles[i + 1]);
        Corner(toScreen, centre, uvAt(centre), color, UiVertex::kSprite);
        Corner(toScreen, a, uvAt(a), color, UiVertex::kSprite);
        Corner(toScreen, b, uvAt(b), color, UiVertex::kSprite);
    }
}

void UiBatch::AddText(const Text& text, const Font& font) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty() || text.fontSize <= 0.f) return;
    const glm::mat4 toScreen = rt->localToScreenMatrix();
    const Color color = text.effectiveColor();
    layout_.Layout(font, text.text, text.fontSize, rt->rect(), text.alignment, text.lineSpacing, true,
                   [&](const TextLayout::Quad& q) {
                       // The mode travels with each vertex, which lets glyphs and sprites share
                       // one list.
                       Quad(toScreen, q.min, q.max, q.uvMin, q.uvMax, color, UiVertex::kOutlinedText);
                   });
}

void UiBatch::AddOverlayText(const Font& font, std::string_view text, Vec2 topLeft, float size, Color color) {
    const glm::mat4 identity(1.f);
    // Screen y grows upwards, so the box starts one line height below `topLeft`: at size 20, line
    // height 1.2 and y 700 it spans 676 to 700. The width can be 0 because the text is aligned to
    // the left edge.
    const Rect box{topLeft.x, topLeft.y - size * font.lineHeight(), 0.f, size * font.lineHeight()};
    layout_.Layout(font, text, size, box, TextAnchor::UpperLeft, 1.f, false, [&](const TextLayout::Quad& q) {
        Quad(identity, q.min, q.max, q.uvMin, q.uvMax, color, UiVertex::kOutlinedText);
    });
}

}  // namespace engine
