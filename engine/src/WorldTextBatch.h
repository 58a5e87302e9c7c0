#pragma once
// Turns the frame's world texts (RenderQueue::worldTexts) into glyph quads in world space for one draw:
// each text is laid out about its anchor point, `characterSize` world units per em times its object's
// scale, on the camera's right and up axes when it faces the camera, else on its own X and Y axes (read
// from a camera that looks along its forward). The vertex list is kept between frames.
#include <vector>

#include "RenderQueue.h"
#include "TextLayout.h"
#include "engine/Math.h"

namespace engine {

class CameraView;
class Font;

class WorldTextBatch {
public:
    struct Vertex {
        Vec3 position{0.f};
        Vec2 uv{0.f};
        Color color{1.f};
    };

    void Build(const std::vector<RenderQueue::TextItem>& texts, const CameraView& camera, const Font& font);
    const std::vector<Vertex>& vertices() const { return vertices_; }

private:
    std::vector<Vertex> vertices_;
    TextLayout layout_;
};

}  // namespace engine
