/*
 * Draws a frame with OpenGL 3.3: shadow map, opaque shapes, sky, world text, transparent shapes
 * and the UI on top, into an off-screen frame that is then copied to the window. Render collects
 * the queue first, because instance upload, light matrix and scene pass read from it. Shapes are
 * drawn instanced, one call for each shape that has instances in a group. The passes share GL's
 * global state, so each relies on the depth mask, depth function and blending that the one before
 * it leaves behind. With multisampling, the scene is resolved before the UI is drawn, and
 * ReadFrame reads that same final image.
 */
#include "ForwardRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "MeshBuilder.h"
#include "RenderShaders.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine {

namespace {

// The look of the world: a clear afternoon.
const Vec3 kToLight = glm::normalize(Vec3(0.4f, 1.f, -0.55f));
const Vec3 kSunColor(0.62f, 0.58f, 0.5f);
const Vec3 kSkyAmbient(0.6f, 0.64f, 0.72f);
const Vec3 kGroundAmbient(0.38f, 0.34f, 0.33f);
// Goes to the shaders both as the sky's horizon colour and as the fog colour, so a change here
// moves the two together.
const Vec3 kHorizon(0.8f, 0.88f, 0.95f);
const Vec3 kZenith(0.36f, 0.6f, 0.9f);
/// Below the horizon the void under the level deepens to this.
const Vec3 kDepth(0.5f, 0.62f, 0.82f);
const Vec2 kFog(70.f, 220.f);
/// Half the side of the square around the camera's focus that casts shadows. [Units: wu]
constexpr float kShadowRadius = 30.f;
// Distance of the light's eye from the origin, and also half the depth range of the shadow
// projection. [Units: wu]
constexpr float kShadowDistance = 60.f;

// The position in this list is the index into meshes_, opaque_ and transparent_, so it must hold
// kShapes entries.
constexpr Primitive::Shape kShapeList[] = {Primitive::Shape::Box, Primitive::Shape::Sphere, Primitive::Shape::Cylinder,
                                           Primitive::Shape::Capsule, Primitive::Shape::Plane};

// With a buffer bound, GL takes the attribute "pointer" as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// glUniform calls act on the program in use, so call Use on `p` before this or SetMat4.
void SetVec3(const GlProgram& p, const char* name, Vec3 v) { glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v)); }
void SetMat4(const GlProgram& p, const char* name, const glm::mat4& m) {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// Matches names of software rasterizers, for which Init turns multisampling off unless the options
// ask for it.
bool IsSoftware(const std::string& device) {
    return device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos ||
           device.find("Software") != std::string::npos;
}

}  // namespace

std::unique_ptr<ForwardRenderer> ForwardRenderer::Create(const RendererOptions& options, std::string& error) {
    std::unique_ptr<ForwardRenderer> renderer(new ForwardRenderer());
    // On failure the renderer is destroyed again and the caller gets nullptr.
    if (!renderer->Init(options, error)) return nullptr;
    return renderer;
}

bool ForwardRenderer::Init(const RendererOptions& options, std::string& error) {
    options_ = options;
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33. A
    // context must already be current.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    deviceName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A negative option means choose here: 0 on a software device, 4 elsewhere. A request of 8 on
    // a device that allows 4 becomes 4, and 1 becomes 0, so that samples_ is either 0 or a real
    // multisample count.
    samples_ = options.samples >= 0 ? options.samples : (IsSoftware(deviceName_) ? 0 : 4);
    samples_ = std::min(samples_, static_cast<int>(maxSamples));
    if (samples_ < 2) samples_ = 0;
    // The shadow program shares the scene's vertex shader, so the same vertex arrays serve both
    // passes. The chain stops at the first program that fails to build.
    if (!sceneProgram_.Build(RenderShaders::kSceneVertex, RenderShaders::kSceneFragment, error) ||
        !shadowProgram_.Build(RenderShaders::kSceneVertex, RenderShaders::kShadowFragment, error) ||
        !skyProgram_.Build(RenderShaders::kSkyVertex, RenderShaders::kSkyFragment, error) ||
        !worldTextProgram_.Build(RenderShaders::kWorldTextVertex, RenderShaders::kWorldTextFragment, error) ||
        !uiProgram_.Build(RenderShaders::kUiVertex, RenderShaders::kUiFragment, error))
        return false;
    BuildMeshes();
    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read; DrawSky uses this one.
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &worldTextVao_);
    glGenBuffers(1, &worldTextBuffer_);
    glBindVertexArray(worldTextVao_);
    glBindBuffer(GL_ARRAY_BUFFER, worldTextBuffer_);
    using WV = WorldTextBatch::Vertex;
    glEnableVertexAttribArray(0);
    // The vertex array remembers which buffer was bound at this call. Stream later gives that
    // buffer new storage under the same name, so the layout need not be set again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WV), Offset(offsetof(WV, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WV), Offset(offsetof(WV, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WV), Offset(offsetof(WV, color)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    // The attribute numbers, sizes and order here must agree with the inputs of the UI vertex
    // shader.
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    // Without a font the renderer still works: text passes test font_, and a single blank texel
    // takes the place of the atlas so that the sampler has a valid texture.
    font_ = Font::Load(options.fontFile.empty() ? Font::DefaultFile() : options.fontFile);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The font atlas has one byte per texel, so its rows are not rounded up to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t blank = 0;
    if (font_)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     font_->atlas().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    // GL's default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Fills the sprite texture's storage now; later uploads happen from DrawUi when the atlas has
    // changed.
    UploadSprites();

    // A size of zero or less leaves shadowFbo_ unset, which DrawShadows and DrawScene take as
    // shadows being off.
    if (options.shadowMapSize > 0) {
        glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options.shadowMapSize, options.shadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A lookup through a shadow sampler returns the result of comparing a reference depth with
        // the stored one, not the depth itself: lit where the reference is less than or equal.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The framebuffer has depth and no colour, so drawing and reading colour are switched off
        // for it to be complete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // GL keeps an error flag until it is read, so one test at the end covers the calls above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Deletes GL objects, so the context they were made in must still be current.
ForwardRenderer::~ForwardRenderer() {
    ReleaseFrame();
    for (auto* groups : {&opaque_, &transparent_})
        for (InstanceGroup& g : *groups) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.buffer);
        }
    for (ShapeMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &worldTextVao_);
    glDeleteBuffers(1, &worldTextBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteTextures(1, &spriteTexture_);
    glDeleteTextures(1, &fontTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

void ForwardRenderer::BuildMeshes() {
    for (std::size_t s = 0; s < kShapes; ++s) {
        const MeshData mesh = MeshBuilder::Build(kShapeList[s]);
        ShapeMesh& m = meshes_[s];
        glGenBuffers(1, &m.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshData::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(mesh.indices.size());
        // Both groups draw the same mesh but have their own instance buffer, since the opaque and
        // transparent lists are uploaded and drawn separately.
        MakeGroup(opaque_[s], m);
        MakeGroup(transparent_[s], m);
    }
    glBindVertexArray(0);
}

// Sets the layout for one shape in one group: attributes 0 and 1 come from the mesh for every
// vertex, 2 to 7 from the instance buffer once per instance.
void ForwardRenderer::MakeGroup(InstanceGroup& group, const ShapeMesh& mesh) {
    glGenVertexArrays(1, &group.vao);
    glGenBuffers(1, &group.buffer);
    glBindVertexArray(group.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    using V = MeshData::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(V), Offset(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), Offset(offsetof(V, face)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    // glVertexAttribPointer takes the array buffer bound at the time, so the switch from mesh to
    // instances must come before the calls below.
    glBindBuffer(GL_ARRAY_BUFFER, group.buffer);
    // A matrix attribute takes four locations, one for each column: column 2 goes to location 4,
    // two Vec4 past the start of model.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                              Offset(offsetof(RenderInstance, model) + column * sizeof(Vec4)));
        // A divisor of 1 moves the attribute on once per instance; the default of 0 would read a
        // new value for each vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance), Offset(offsetof(RenderInstance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance), Offset(offsetof(RenderInstance, params)));
    glVertexAttribDivisor(7, 1);
}

// Replaces the buffer's contents with `bytes` of data. `capacity` belongs to that one buffer and
// is kept by the caller between frames; it grows but does not shrink.
void ForwardRenderer::Stream(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Grows to at least double, so a slowly rising count seldom changes the size: from 1000 bytes,
    // a need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // A fresh store each frame: the driver need not wait for the previous frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void ForwardRenderer::UploadInstances() {
    for (std::size_t s = 0; s < kShapes; ++s) {
        const auto& opaque = queue_.opaque(kShapeList[s]);
        const auto& transparent = queue_.transparent(kShapeList[s]);
        for (auto [group, list] : {std::pair{&opaque_[s], &opaque}, std::pair{&transparent_[s], &transparent}}) {
            // Set even when the list is empty: a count of zero makes DrawGroups skip the shape, so
            // the old instances left in the buffer are not drawn.
            group->count = list->size();
            if (group->count)
                Stream(group->buffer, group->capacity, list->data(), list->size() * sizeof(RenderInstance));
        }
    }
}

void ForwardRenderer::UploadSprites() {
    // The whole atlas is sent again when its version has moved, and nothing is sent otherwise.
    if (spriteVersion_ == sprites_.version()) return;
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    // Sprite texels are four bytes; this also undoes the alignment of 1 set for the font.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kSize, SpriteAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprites_.pixels().data());
    spriteVersion_ = sprites_.version();
}

void ForwardRenderer::ReleaseFrame() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    // Zeroed names and sizes make a second call harmless and force EnsureFrame to build anew.
    sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = 0;
    frameWidth_ = frameHeight_ = 0;
}

void ForwardRenderer::EnsureFrame(int width, int height) {
    // The attachments have a fixed size, so a change of width or height rebuilds them all; an
    // unchanged size costs nothing.
    if (width == frameWidth_ && height == frameHeight_ && sceneFbo_) return;
    ReleaseFrame();
    frameWidth_ = width;
    frameHeight_ = height;
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    // With samples_ at 0 this makes ordinary single-sample storage, so one path serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    // A single-sample frame can be drawn on by the UI and read back directly. A multisampled one
    // cannot be read with glReadPixels, so it gets a plain colour target to resolve into, without
    // depth because the UI does not test it.
    if (samples_ == 0) return;
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
}

void ForwardRenderer::Draw(unsigned mode, int first, int count) {
    glDrawArrays(mode, first, count);
    ++stats_.drawCalls;
}

void ForwardRenderer::DrawInstanced(int indexCount, int instances) {
    // The index type must match the std::uint16_t indices that BuildMeshes uploads.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr, instances);
    ++stats_.drawCalls;
}

// Builds the matrix from world space to the light's clip space, used to draw the shadow map and,
// in the scene pass, to look it up; the two must be the same matrix.
glm::mat4 ForwardRenderer::LightMatrix() const {
    // The sun's square follows the point the camera looks at, snapped to whole shadow-map texels so
    // that shadow edges do not crawl as the camera moves.
    const CameraView& camera = queue_.camera();
    const Vec3 forward = camera.forward();
    float reach = 20.f;
    // Looking down, the ray is followed to the plane y = 0: from a height of 12 with forward.y of
    // -0.6 the reach is 20. The clamp keeps steep or shallow views within 5 to 40, and the test
    // avoids dividing by a value near zero; level or upward views keep 20.
    if (forward.y < -0.05f) reach = std::clamp(-camera.position().y / forward.y, 5.f, 40.f);
    Vec3 focus = camera.position() + forward * reach;
    // The light's view stays fixed from frame to frame; the projection window moves instead, which
    // is what lets snapping line up with a constant grid.
    const glm::mat4 view = glm::lookAtLH(kToLight * kShadowDistance, Vec3(0.f), Vec3(0.f, 0.f, 1.f));
    Vec3 inLight = Vec3(view * Vec4(focus, 1.f));
    // World length of one texel: the 60-unit square over a map of 2000 texels gives 0.03. The
    // lower bound of 1 avoids a division by zero when shadows are off.
    const float texel = 2.f * kShadowRadius / static_cast<float>(std::max(options_.shadowMapSize, 1));
    // Rounds down to the texel grid: with a texel of 0.03, an x of 1.00 becomes 33 texels, or
    // 0.99.
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    // The window reaches 30 units to each side of the focus and 60 before and behind it. The NO
    // form gives depths from -1 to 1, GL's default clip range.
    const glm::mat4 projection =
        glm::orthoLH_NO(inLight.x - kShadowRadius, inLight.x + kShadowRadius, inLight.y - kShadowRadius,
                        inLight.y + kShadowRadius, inLight.z - kShadowDistance, inLight.z + kShadowDistance);
    return projection * view;
}

// Expects the program to be in use with its uniforms set; it binds the vertex arrays and draws, so
// the shadow and scene passes can share it.
void ForwardRenderer::DrawGroups(const std::array<InstanceGroup, kShapes>& groups) {
    for (std::size_t s = 0; s < kShapes; ++s) {
        if (!groups[s].count) continue;
        glBindVertexArray(groups[s].vao);
        DrawInstanced(meshes_[s].indexCount, static_cast<int>(groups[s].count));
    }
}

void ForwardRenderer::DrawShadows(const glm::mat4& light) {
    if (!shadowFbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
    // Clearing depth obeys the depth mask, which the scene and UI passes leave switched on when
    // they end.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on slanted faces, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(2.f, 4.f);
    shadowProgram_.Use();
    SetMat4(shadowProgram_, "uViewProjection", light);
    // Transparent shapes are left out, so they cast no shadow.
    DrawGroups(opaque_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Runs after the opaque shapes, so pixels they cover need no sky. It leaves depth writes off, and
// the passes that follow in DrawScene want them off too.
void ForwardRenderer::DrawSky(const glm::mat4& viewProjection) {
    glDepthMask(GL_FALSE);
    // A fragment exactly at the cleared depth of 1 passes with LEQUAL, while GL_LESS would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    skyProgram_.Use();
    // The inverse leads from clip space back to world space, which gives the sky shader the view
    // direction of a pixel.
    SetMat4(skyProgram_, "uInverseViewProjection", glm::inverse(viewProjection));
    SetVec3(skyProgram_, "uHorizonColor", kHorizon);
    SetVec3(skyProgram_, "uZenithColor", kZenith);
    SetVec3(skyProgram_, "uDepthColor", kDepth);
    glBindVertexArray(emptyVao_);
    // Three vertices without attributes: the vertex shader has to place the corners itself.
    Draw(GL_TRIANGLES, 0, 3);
    // Back to the function that the opaque shapes and the next shadow pass use.
    glDepthFunc(GL_LESS);
}

void ForwardRenderer::DrawScene(int width, int height, const glm::mat4& viewProjection, const glm::mat4& light) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, width, height);
    // Needed before the clear, which would otherwise leave the depth buffer untouched.
    glDepthMask(GL_TRUE);
    // Colour is not cleared; covering it is left to the opaque shapes and the sky.
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    sceneProgram_.Use();
    SetMat4(sceneProgram_, "uViewProjection", viewProjection);
    // Without a shadow map the light matrix puts every point outside it: fully lit.
    SetMat4(sceneProgram_, "uLight", shadowFbo_ ? light : glm::mat4(0.f));
    SetVec3(sceneProgram_, "uCameraPosition", queue_.camera().position());
    SetVec3(sceneProgram_, "uToLight", kToLight);
    SetVec3(sceneProgram_, "uSunColor", kSunColor);
    SetVec3(sceneProgram_, "uSkyColor", kSkyAmbient);
    SetVec3(sceneProgram_, "uGroundColor", kGroundAmbient);
    SetVec3(sceneProgram_, "uFogColor", kHorizon);
    glUniform2f(sceneProgram_.Uniform("uFog"), kFog.x, kFog.y);
    glUniform1f(sceneProgram_.Uniform("uShadowTexel"), 1.f / static_cast<float>(std::max(options_.shadowMapSize, 1)));
    // Texture units are fixed across the passes: 0 for sprites, 1 for the font, 2 for the shadow
    // map.
    glUniform1i(sceneProgram_.Uniform("uShadowMap"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 is made active again after a bind elsewhere, so that code which binds a texture
    // without choosing a unit, such as UploadSprites, does not replace the shadow map or font.
    glActiveTexture(GL_TEXTURE0);
    DrawGroups(opaque_);
    DrawSky(viewProjection);

    glEnable(GL_BLEND);
    // Colour mixes by source alpha: at 0.25, a quarter of the new colour over three quarters of
    // the old. Alpha has its own factors, so it adds up as coverage instead of being multiplied by
    // itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque shapes hide what lies behind them, but no longer written,
    // so blended surfaces do not cut each other out.
    glDepthMask(GL_FALSE);
    DrawWorldText(viewProjection);
    // DrawWorldText may have switched programs. The uniforms set above belong to the scene program
    // and still hold.
    sceneProgram_.Use();
    DrawGroups(transparent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ForwardRenderer::DrawWorldText(const glm::mat4& viewProjection) {
    if (!font_ || queue_.worldTexts().empty()) return;
    // Rebuilt each frame, since the vertices depend on the camera.
    worldText_.Build(queue_.worldTexts(), queue_.camera(), *font_);
    const auto& vertices = worldText_.vertices();
    stats_.worldTextVertices = vertices.size();
    // Texts can be queued and still give no vertices, in which case there is nothing to upload.
    if (vertices.empty()) return;
    Stream(worldTextBuffer_, worldTextCapacity_, vertices.data(), vertices.size() * sizeof(WorldTextBatch::Vertex));
    worldTextProgram_.Use();
    SetMat4(worldTextProgram_, "uViewProjection", viewProjection);
    glUniform1i(worldTextProgram_.Uniform("uFont"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(worldTextVao_);
    Draw(GL_TRIANGLES, 0, static_cast<int>(vertices.size()));
}

void ForwardRenderer::DrawUi(int width, int height) {
    // The atlas is passed in here and uploaded afterwards, so that UploadSprites sees the version
    // as the build leaves it.
    ui_.Build(sprites_, font_.get());
    if (font_ && !overlay_.empty())
        ui_.AddOverlayText(*font_, overlay_, Vec2(12.f, static_cast<float>(height) - 10.f), 22.f,
                           Color(1.f, 1.f, 0.6f, 1.f));
    const auto& vertices = ui_.vertices();
    stats_.uiVertices = vertices.size();
    if (vertices.empty()) return;
    UploadSprites();
    Stream(uiBuffer_, uiCapacity_, vertices.data(), vertices.size() * sizeof(UiVertex));
    // Without a depth test the order of the vertices decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.Use();
    // The UI shader gets the frame's size in pixels, so it must be the size the viewport was set
    // to.
    glUniform2f(uiProgram_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiProgram_.Uniform("uSprites"), 0);
    glUniform1i(uiProgram_.Uniform("uFont"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    Draw(GL_TRIANGLES, 0, static_cast<int>(vertices.size()));
    glDisable(GL_BLEND);
    // The next frame's shadow pass clears its depth before it sets the mask, so the mask has to be
    // on again here.
    glDepthMask(GL_TRUE);
}

void ForwardRenderer::Render(int width, int height) {
    // An empty window draws nothing and keeps the last frame and its statistics; it also keeps a
    // zero height out of the aspect ratio below.
    if (width <= 0 || height <= 0) return;
    stats_ = Stats{};
    // Must come first: the camera, the instance lists and the world texts used below are read from
    // the queue.
    queue_.Collect(materials_);
    stats_.instances = queue_.instanceCount();
    EnsureFrame(width, height);
    UploadInstances();
    const CameraView& camera = queue_.camera();
    const glm::mat4 viewProjection =
        camera.projection(static_cast<float>(width) / static_cast<float>(height)) * camera.view();
    const glm::mat4 light = LightMatrix();
    DrawShadows(light);
    DrawScene(width, height, viewProjection, light);
    // The single-sample image that the UI is drawn on and that ReadFrame reads.
    const unsigned finalFbo = samples_ ? resolveFbo_ : sceneFbo_;
    if (samples_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Resolves the samples into one colour per pixel. GL requires equal rectangles for a blit
        // from a multisampled source.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    glViewport(0, 0, width, height);
    // Drawn after the resolve, so the UI is not multisampled, and before the copy to the window,
    // so ReadFrame's picture includes it.
    DrawUi(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
}

// Blocks until the GPU has carried out the commands given so far.
void ForwardRenderer::Finish() const { glFinish(); }

PngImage ForwardRenderer::ReadFrame() const {
    PngImage image;
    // Before the first Render there is no frame, and the image comes back without pixels.
    if (!frameWidth_ || !frameHeight_) return image;
    image.width = frameWidth_;
    image.height = frameHeight_;
    image.pixels.resize(static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_) * 4);
    // Reads the off-screen frame, not the window, so the result does not depend on the window
    // being visible.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ ? resolveFbo_ : sceneFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; pictures start at the top.
    const std::size_t row = static_cast<std::size_t>(frameWidth_) * 4;
    // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < frameHeight_ / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((frameHeight_ - 1 - y) * row));
    // The frame's alpha is what blending left; a picture of the screen is opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine
