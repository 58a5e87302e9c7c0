/*
 * Flattens the object trees of the scenes into the per-shape lists that are drawn. Collect empties
 * the lists, then Visit goes down from each root, multiplying local matrices into world matrices
 * and sorting components into instances, texts and particles. Sorting comes last because it
 * measures distance from the camera, which the walk may find at any point.
 */
#include "RenderQueue.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/WorldText.h"

namespace engine {

namespace {

/// Alpha below which a colour counts as not drawn, and above which it counts as opaque.
constexpr float kInvisibleAlpha = 0.002f;
constexpr float kOpaqueAlpha = 0.998f;

// Spheres take their diameter from size.x alone, and cylinders and capsules use size.x for both X
// and Z, so their cross-section stays round whatever size.z says. A plane ignores size.y.
Vec3 ShapeScale(const Primitive& p) {
    switch (p.shape) {
        case Primitive::Shape::Sphere:
            return Vec3(p.size.x);
        case Primitive::Shape::Cylinder:
        case Primitive::Shape::Capsule:
            return {p.size.x, p.size.y, p.size.x};
        case Primitive::Shape::Plane:
            return {p.size.x, 1.f, p.size.z};
        case Primitive::Shape::Box:
            break;
    }
    return p.size;
}

}  // namespace

// Reads right to left: a point is scaled, then rotated, then moved. Another order would let the
// scale stretch the offset or skew the rotation.
glm::mat4 RenderQueue::LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.f), t.localScale());
}

RenderInstance RenderQueue::InstanceOf(const Primitive& p, const glm::mat4& world, Color color) {
    RenderInstance instance;
    instance.model = glm::scale(world, ShapeScale(p));
    instance.color = color;
    // A capsule of size.x 1 and size.y 2 gets 0.5. A height of zero or less keeps the default 1,
    // which avoids the division.
    if (p.shape == Primitive::Shape::Capsule && p.size.y > 0.f) instance.params.x = std::min(1.f, p.size.x / p.size.y);
    if (p.shape == Primitive::Shape::Box) instance.params.y = 1.f;
    instance.params.z = std::max(p.tileSize, 0.f);
    instance.params.w = std::clamp(p.tileContrast, 0.f, 1.f);
    return instance;
}

void RenderQueue::Clear() {
    for (auto& list : opaque_) list.clear();
    for (auto& list : transparent_) list.clear();
    texts_.clear();
    camera_ = CameraView::Default();
    hasCamera_ = false;
}

// Particle cubes count as well, since they share the box lists; world texts do not.
std::size_t RenderQueue::instanceCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < kShapeCount; ++i) count += opaque_[i].size() + transparent_[i].size();
    return count;
}

void RenderQueue::Collect(MaterialLibrary& materials) {
    Clear();
    const glm::mat4 identity(1.f);
    const int scenes = SceneLoader::sceneCount();
    // The loop runs one step past the last loaded scene, and that extra step visits the
    // keep-across-loads scene.
    for (int i = 0; i <= scenes; ++i) {
        const Scene& scene = i < scenes ? SceneLoader::GetSceneAt(i) : SceneLoader::dontDestroyOnLoadScene();
        scene.GetRootGameObjects(roots_);
        for (GameObject* root : roots_) Visit(*root, identity, materials);
    }
    SortTransparent();
}

void RenderQueue::Visit(const GameObject& object, const glm::mat4& parentWorld, MaterialLibrary& materials) {
    // Returning here drops the whole subtree, so children of an inactive or dying object are not
    // visited.
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const Transform& transform = object.transform();
    const glm::mat4 world = parentWorld * LocalMatrix(transform);
    // The first match in walk order wins: scenes by index, parents before their children. Position
    // comes from the translation column of the world matrix.
    if (!hasCamera_ && object.CompareTag(kCameraTag)) {
        camera_ = CameraView(Vec3(world[3]), transform.rotation());
        hasCamera_ = true;
    }
    for (const auto& component : object.components()) {
        if (const auto* primitive = dynamic_cast<const Primitive*>(component.get())) {
            if (!primitive->visible) continue;
            const Color color = primitive->color * materials.ColorOf(primitive->material);
            if (color.a < kInvisibleAlpha) continue;
            // An alpha of 0.5 goes to the see-through lists and 0.999 to the opaque ones, which
            // need no sorting.
            auto& lists = color.a < kOpaqueAlpha ? transparent_ : opaque_;
            lists[Index(primitive->shape)].push_back(InstanceOf(*primitive, world, color));
        } else if (const auto* text = dynamic_cast<const WorldText*>(component.get())) {
            if (text->isActiveAndEnabled() && !text->text.empty() && text->color.a >= kInvisibleAlpha)
                texts_.push_back({text, world});
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            if (particles->isActiveAndEnabled()) AddParticles(*particles);
        }
    }
    for (int i = 0; i < transform.childCount(); ++i) Visit(transform.GetChild(i).gameObject(), world, materials);
}

void RenderQueue::AddParticles(const ParticleSystem& system) {
    // Each particle is a small cube in world space, without the voxel outline.
    for (const ParticleSystem::Particle& p : system.particles()) {
        if (p.size <= 0.f || p.color.a < kInvisibleAlpha) continue;
        RenderInstance instance;
        // The particle's position is used as it stands, without the matrix of the object that owns
        // the system.
        instance.model = glm::scale(glm::translate(glm::mat4(1.f), p.position), Vec3(p.size));
        instance.color = p.color;
        auto& lists = p.color.a < kOpaqueAlpha ? transparent_ : opaque_;
        lists[Index(Primitive::Shape::Box)].push_back(instance);
    }
}

void RenderQueue::SortTransparent() {
    const Vec3 eye = camera_.position();
    for (auto& list : transparent_)
        std::sort(list.begin(), list.end(), [eye](const RenderInstance& a, const RenderInstance& b) {
            // Squared distances give the same order as real ones without a square root. Each
            // shape's list is sorted by itself, so the order holds within a shape, not between
            // shapes.
            const Vec3 da = Vec3(a.model[3]) - eye, db = Vec3(b.model[3]) - eye;
            return glm::dot(da, da) > glm::dot(db, db);
        });
}

}  // namespace engine
