#pragma once
// The renderer: draws the current engine's scenes and user interface with OpenGL 3.3 core into an
// off-screen frame, then shows that frame in the window. A level is a few dozen draw calls whatever its
// number of cubes: primitives are drawn instanced, one call a shape, with a shadow map from the sun;
// world texts and the user interface are one call each. Buffers grow to the largest frame and are
// reused, so a steady scene allocates nothing per frame.
//
// Needs a current OpenGL 3.3 core context (GameWindow) from Create until it is destroyed. Never made in
// headless runs: nothing in the engine creates one by itself.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/PngImage.h"

namespace engine {

class ForwardRenderer;
class RenderQueue;

struct RendererOptions {
    /// Samples per pixel of the 3D frame; -1 chooses (4, or none on a software rasteriser).
    int samples = -1;
    /// Edge of the square shadow map; 0 turns shadows off. [Units: px]
    int shadowMapSize = 1024;
    /// The font of all text; empty: the engine's default font file.
    std::filesystem::path fontFile;
};

class Renderer {
public:
    /// What the last frame cost.
    struct Stats {
        int drawCalls = 0;
        std::size_t instances = 0;
        std::size_t uiVertices = 0;
        std::size_t worldTextVertices = 0;
    };

    /// A renderer for the current GL context, or nullptr with the reason in `error`.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Hooks rendering into the current engine's render stage: every frame draws at Screen::size().
    /// The hook does nothing once the renderer is gone.
    static void Attach(const std::shared_ptr<Renderer>& renderer);

    /// Draws one frame of `width` x `height` pixels and copies it to the window's framebuffer.
    void Render(int width, int height);
    /// The last frame drawn, top row first.
    PngImage ReadFrame() const;
    /// Waits until the GPU has finished every frame asked for (benchmarks time whole frames with it).
    void Finish() const;
    /// Text drawn in the top-left corner over everything (the frame-rate label); empty: none.
    void SetOverlayText(std::string_view text);

    const Stats& stats() const;
    /// Name of the GL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& deviceName() const;
    int samples() const;
    /// What the last frame gathered to draw (engine internals and their tests).
    const RenderQueue& queue() const;

private:
    explicit Renderer(std::unique_ptr<ForwardRenderer> impl);

    std::unique_ptr<ForwardRenderer> impl_;
};

}  // namespace engine
