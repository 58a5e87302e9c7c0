/*
 * Rebuilds the vertex list from each text's world matrix, six vertices per glyph quad, with the
 * layout done in em units and scaled to the world afterwards.
 */
#include "WorldTextBatch.h"

#include "Font.h"
#include "engine/CameraView.h"
#include "engine/WorldText.h"

namespace engine {

void WorldTextBatch::Build(const std::vector<RenderQueue::TextItem>& texts, const CameraView& camera,
                           const Font& font) {
    vertices_.clear();
    for (const RenderQueue::TextItem& item : texts) {
        const WorldText& text = *item.text;
        const Vec3 origin(item.world[3]);
        // The length of the Y column is the object's vertical scale: size 0.5 at scale 2 gives 1
        // unit per em. Zero scale is skipped below.
        const float em = text.characterSize * glm::length(Vec3(item.world[1]));
        if (em <= 0.f) continue;
        const Vec3 right = text.faceCamera ? camera.right() : Math::Normalized(Vec3(item.world[0]));
        const Vec3 up = text.faceCamera ? camera.up() : Math::Normalized(Vec3(item.world[1]));
        const Color color = text.color;
        const auto corner = [&](Vec2 p, Vec2 uv) {
            vertices_.push_back({origin + (right * p.x + up * p.y) * em, uv, color});
        };
        layout_.Layout(font, text.text, 1.f, Rect{}, text.anchor, 1.f, false, [&](const TextLayout::Quad& q) {
            // Two triangles sharing the diagonal from min to max.
            corner(q.min, q.uvMin);
            corner({q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y});
            corner(q.max, q.uvMax);
            corner(q.min, q.uvMin);
            corner(q.max, q.uvMax);
            corner({q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y});
        });
    }
}

}  // namespace engine
