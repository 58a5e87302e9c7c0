#pragma once
// What one frame draws, gathered from every loaded scene (and the keep-across-loads scene): the visible
// primitives and the live particles of playing particle systems (small cubes) as instances grouped by
// shape, opaque and see-through apart (see-through ones sorted far to near), the world texts, and the
// view of the first active object tagged "MainCamera". The renderer
// fills it once a frame and draws each group with one instanced call. The lists keep their memory from
// frame to frame, so a steady scene allocates nothing.
//
// A primitive is drawn when it is `visible`, its object is active in the hierarchy and not being
// destroyed, and its colour (times its material's) is not fully transparent.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>

#include "RenderInstance.h"
#include "engine/CameraView.h"
#include "engine/MaterialLibrary.h"
#include "engine/Primitive.h"

namespace engine {

class GameObject;
class ParticleSystem;
class WorldText;

class RenderQueue {
public:
    static constexpr std::size_t kShapeCount = 5;
    /// Tag of the object the scene is seen from.
    static constexpr const char* kCameraTag = "MainCamera";

    /// Empties the lists and gathers this frame's content.
    void Collect(MaterialLibrary& materials);
    void Clear();

    const std::vector<RenderInstance>& opaque(Primitive::Shape shape) const { return opaque_[Index(shape)]; }
    const std::vector<RenderInstance>& transparent(Primitive::Shape shape) const { return transparent_[Index(shape)]; }
    /// World texts to draw, with their world matrices. Valid for this frame.
    struct TextItem {
        const WorldText* text = nullptr;
        glm::mat4 world{1.f};
    };
    const std::vector<TextItem>& worldTexts() const { return texts_; }
    /// The camera object's view, or CameraView::Default() when there is none.
    const CameraView& camera() const { return camera_; }
    bool hasCamera() const { return hasCamera_; }
    /// Primitives gathered this frame.
    std::size_t instanceCount() const;

    /// The instance a primitive on an object placed at `world` draws as (its size folded in).
    static RenderInstance InstanceOf(const Primitive& primitive, const glm::mat4& world, Color color);
    static glm::mat4 LocalMatrix(const Transform& transform);

private:
    static std::size_t Index(Primitive::Shape shape) { return static_cast<std::size_t>(shape); }
    void Visit(const GameObject& object, const glm::mat4& parentWorld, MaterialLibrary& materials);
    void AddParticles(const ParticleSystem& system);
    void SortTransparent();

    std::array<std::vector<RenderInstance>, kShapeCount> opaque_;
    std::array<std::vector<RenderInstance>, kShapeCount> transparent_;
    std::vector<TextItem> texts_;
    /// The root objects of the scene being walked; kept so that gathering a frame allocates nothing.
    std::vector<GameObject*> roots_;
    CameraView camera_ = CameraView::Default();
    bool hasCamera_ = false;
};

}  // namespace engine
