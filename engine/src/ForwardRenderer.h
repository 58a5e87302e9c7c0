#pragma once
// The forward renderer behind engine::Renderer: draws the current engine's scenes and user interface with OpenGL 3.3
// core into an off-screen frame, then shows that frame in the window. Each frame:
//   1. RenderQueue gathers the visible primitives, world texts and the "MainCamera" view;
//   2. a depth pass from the sun fills the shadow map (opaque primitives, one instanced call a shape);
//   3. the opaque primitives (one instanced call a shape), the sky where they left the frame empty, the
//      world texts (one call) and the see-through primitives (one call a shape, far to near) go into
//      the frame, multisampled when the GPU does that cheaply;
//   4. the user interface (UiBatch, one call) and the overlay text go on top;
//   5. the frame is copied to the window's framebuffer.
// A level is a few dozen draw calls whatever its number of cubes. Buffers grow to the largest frame and
// are reused, so a steady scene allocates nothing per frame.
//
// Needs a current OpenGL 3.3 core context (GameWindow) from Create until it is destroyed.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "Font.h"
#include "GlProgram.h"
#include "RenderQueue.h"
#include "SpriteAtlas.h"
#include "UiBatch.h"
#include "WorldTextBatch.h"
#include "engine/MaterialLibrary.h"
#include "engine/PngImage.h"
#include "engine/Renderer.h"

namespace engine {

class ForwardRenderer {
public:
    using Stats = Renderer::Stats;

    /// A renderer for the current GL context, or nullptr with the reason in `error`.
    static std::unique_ptr<ForwardRenderer> Create(const RendererOptions& options, std::string& error);
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    /// Draws one frame of `width` x `height` pixels and copies it to the window's framebuffer.
    void Render(int width, int height);
    /// The last frame drawn, top row first.
    PngImage ReadFrame() const;
    /// Waits until the GPU has finished every frame asked for (benchmarks time whole frames with it).
    void Finish() const;
    /// Text drawn in the top-left corner over everything (the frame-rate label); empty: none.
    void SetOverlayText(std::string_view text) { overlay_.assign(text.data(), text.size()); }

    const Stats& stats() const { return stats_; }
    /// Name of the GL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& deviceName() const { return deviceName_; }
    int samples() const { return samples_; }
    const RenderQueue& queue() const { return queue_; }

private:
    /// GPU buffers of one instanced group: a shape, opaque or see-through.
    struct InstanceGroup {
        unsigned vao = 0;
        unsigned buffer = 0;
        std::size_t capacity = 0;
        std::size_t count = 0;
    };
    struct ShapeMesh {
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    static constexpr std::size_t kShapes = RenderQueue::kShapeCount;

    ForwardRenderer() = default;
    bool Init(const RendererOptions& options, std::string& error);
    void BuildMeshes();
    void MakeGroup(InstanceGroup& group, const ShapeMesh& mesh);
    void UploadInstances();
    void EnsureFrame(int width, int height);
    void ReleaseFrame();
    glm::mat4 LightMatrix() const;
    void DrawShadows(const glm::mat4& light);
    void DrawScene(int width, int height, const glm::mat4& viewProjection, const glm::mat4& light);
    void DrawSky(const glm::mat4& viewProjection);
    void DrawGroups(const std::array<InstanceGroup, kShapes>& groups);
    void DrawWorldText(const glm::mat4& viewProjection);
    void DrawUi(int width, int height);
    void UploadSprites();
    void Draw(unsigned mode, int first, int count);
    void DrawInstanced(int indexCount, int instances);
    /// Writes `bytes` into a dynamic buffer, growing it when needed.
    static void Stream(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    RendererOptions options_;
    std::string deviceName_;
    int samples_ = 0;
    Stats stats_;
    RenderQueue queue_;
    MaterialLibrary materials_;
    SpriteAtlas sprites_;
    std::unique_ptr<Font> font_;
    UiBatch ui_;
    WorldTextBatch worldText_;
    std::string overlay_;

    GlProgram sceneProgram_, shadowProgram_, skyProgram_, worldTextProgram_, uiProgram_;
    std::array<ShapeMesh, kShapes> meshes_{};
    std::array<InstanceGroup, kShapes> opaque_{};
    std::array<InstanceGroup, kShapes> transparent_{};
    unsigned emptyVao_ = 0;
    unsigned worldTextVao_ = 0, worldTextBuffer_ = 0;
    std::size_t worldTextCapacity_ = 0;
    unsigned uiVao_ = 0, uiBuffer_ = 0;
    std::size_t uiCapacity_ = 0;
    unsigned spriteTexture_ = 0, fontTexture_ = 0;
    std::uint64_t spriteVersion_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    /// The 3D frame (multisampled or not) and, with samples, the single-sampled frame it resolves into.
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace engine
