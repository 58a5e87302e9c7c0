#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and the world
// placement derived from them. The hierarchy itself (parent, children, sibling order) is reached here.
// The world placement is kept, not recomputed on every read: a change of the local values or of the
// parent marks the node and everything below it stale, and the next read of a stale node rebuilds it
// from its parent's. Reading a steady node's world position is a load.
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkStale();
    }
    void SetLocalRotation(Quat r) {
        localRotation_ = glm::normalize(r);
        MarkStale();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkStale();
    }
    Vec3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Math::Euler(degrees);
        MarkStale();
    }

    Vec3 position() const { return Vec3(World().matrix[3]); }
    Quat rotation() const { return World().rotation; }
    /// World scale as the product of the local scales (exact without rotated non-uniform scale).
    Vec3 lossyScale() const { return World().scale; }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Math::Euler(degrees)); }

    Vec3 forward() const { return rotation() * Math::Forward(); }
    Vec3 right() const { return rotation() * Math::Right(); }
    Vec3 up() const { return rotation() * Math::Up(); }
    /// Turns so that forward points at `target`; nothing happens when the target is here.
    void LookAt(Vec3 target, Vec3 worldUp = Math::Up());
    /// Moves by `delta`, in world space or (local = true) along the object's own axes.
    void Translate(Vec3 delta, bool local = false);
    /// Rotates by Euler angles, about the object's own axes (local = true) or the world's.
    void Rotate(Vec3 eulerDegrees, bool local = true);

    /// Local to world: the parent's matrix times the local translation, rotation and scale.
    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    /// The parent's transform, or nullptr at the root of a scene.
    Transform* parent() const;
    /// Re-parents; `worldPositionStays` keeps the world placement, otherwise the local values are kept.
    /// A null parent moves the object to the root of its scene; a new parent moves it into that
    /// parent's scene. Parenting under oneself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    /// The direct child with this name, or nullptr.
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    /// Moves within the parent's (or the scene root's) children; the index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

private:
    /// The world placement derived from the local values and the parent's.
    struct WorldPlacement {
        glm::mat4 matrix{1.f};
        Quat rotation = Math::Identity();
        Vec3 scale{1.f};
    };

    const WorldPlacement& World() const {
        if (stale_) Rebuild();
        return world_;
    }
    /// Recomputes world_ from the parent's (rebuilt first when stale too).
    void Rebuild() const;
    /// The world placement of this node and of everything below it has to be rebuilt before its next
    /// read. NOTE: a stale node's descendants are all stale, so the walk stops at a stale node.
    void MarkStale() {
        if (!stale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    // NOTE: the flags sit beside the local values, which every write touches anyway, so that a write to a
    // node that is already stale costs no further cache line.
    mutable bool stale_ = true;
    /// Some node below may be clean (one was rebuilt since this one last marked its subtree stale): only
    /// then has marking this one stale to go down to its children. A model's bones that nobody reads are
    /// never visited when the model moves.
    mutable bool cleanBelow_ = false;
    Vec3 localPosition_{0.f};
    Quat localRotation_ = Math::Identity();
    Vec3 localScale_{1.f};
    mutable WorldPlacement world_;
};

}  // namespace engine
