/*
 * Forwards the public renderer interface to a ForwardRenderer that it owns, and can hook itself
 * into the engine's render stage.
 */
#include "engine/Renderer.h"

#include "ForwardRenderer.h"
#include "engine/Engine.h"
#include "engine/Screen.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<ForwardRenderer> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete ForwardRenderer type to delete it.
Renderer::~Renderer() = default;

// Returns null when the implementation cannot be created; `error` is handed on for it to fill.
std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string& error) {
    std::unique_ptr<ForwardRenderer> impl = ForwardRenderer::Create(options, error);
    if (!impl) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Attach(const std::shared_ptr<Renderer>& renderer) {
    // The hook holds only a weak pointer, so it does not keep the renderer alive; once the
    // renderer is gone, the hook does nothing.
    std::weak_ptr<Renderer> weak = renderer;
    Engine::Current().AddStageHook(Engine::Stage::Render, [weak] {
        if (auto r = weak.lock()) r->Render(Screen::width(), Screen::height());
    });
}

void Renderer::Render(int width, int height) { impl_->Render(width, height); }
PngImage Renderer::ReadFrame() const { return impl_->ReadFrame(); }
void Renderer::Finish() const { impl_->Finish(); }
void Renderer::SetOverlayText(std::string_view text) { impl_->SetOverlayText(text); }
const Renderer::Stats& Renderer::stats() const { return impl_->stats(); }
const std::string& Renderer::deviceName() const { return impl_->deviceName(); }
int Renderer::samples() const { return impl_->samples(); }
const RenderQueue& Renderer::queue() const { return impl_->queue(); }

}  // namespace engine
