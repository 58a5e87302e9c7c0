#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and the world
// placement derived from them. The hierarchy itself (parent, children, sibling order) is reached here.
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
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(Quat r) { localRotation_ = glm::normalize(r); }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Math::Euler(degrees); }

    Vec3 position() const;
    Quat rotation() const;
    /// World scale as the product of the local scales (exact without rotated non-uniform scale).
    Vec3 lossyScale() const;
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

    glm::mat4 localToWorldMatrix() const;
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
    Vec3 localPosition_{0.f};
    Quat localRotation_ = Math::Identity();
    Vec3 localScale_{1.f};
};

}  // namespace engine
