/*
 * Keeps each object's placement relative to its parent and works out the world placement from it
 * on demand. Rebuild combines the parent's world placement with the local values and caches the
 * result; MarkSubtreeStale invalidates that cache downwards. World-space setters convert their
 * value through the parent and store it as a local one. SetParent and SetSiblingIndex move the
 * owning pointer of the GameObject between or within child lists, so the order of a list is the
 * sibling order.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? p->transform_ : nullptr;
}

void Transform::Rebuild() const {
    // Translation times rotation times scale, written out: the rotation's columns scaled, then the position.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    glm::mat4 local(1.f);
    for (int i = 0; i < 3; ++i) local[i] = Vec4(turn[i] * localScale_[i], 0.f);
    local[3] = Vec4(localPosition_, 1.f);
    if (const Transform* p = parent()) {
        const WorldPlacement& above = p->World();
        // Notes that a child now holds a placement built on the parent's. Without it the parent's
        // next MarkSubtreeStale would stop early and leave this child with an old matrix.
        p->cleanBelow_ = true;
        // Most parents (groups, levels, views) neither turn nor scale: theirs is a move.
        if (glm::mat3(above.matrix) == glm::mat3(1.f)) {
            world_.matrix = local;
            world_.matrix[3] += Vec4(Vec3(above.matrix[3]), 0.f);
        } else {
            world_.matrix = above.matrix * local;
        }
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        // Multiplied axis by axis with no regard to rotation, so below a turned parent with uneven
        // scale this only approximates what the matrix does.
        world_.scale = above.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
}

void Transform::MarkSubtreeStale() {
    stale_ = true;
    // A clear flag means that no child has rebuilt from this transform since the last walk, so
    // there is nothing below to invalidate. Ten moves without a read between them walk the
    // children at most once.
    if (!cleanBelow_) return;
    cleanBelow_ = false;
    for (const auto& child : gameObject().children_) child->transform_->MarkStale();
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const glm::mat4& m = World().matrix;
    // Most parents neither turn nor scale (groups, pieces' roots): their inverse is a subtraction.
    if (glm::mat3(m) == glm::mat3(1.f)) return world - Vec3(m[3]);
    return Vec3(glm::inverse(m) * Vec4(world, 1.f));
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target closer than a millionth of a unit gives no usable direction; the rotation stays as
    // it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

// A local delta is turned but not scaled, so its length counts in world units.
void Transform::Translate(Vec3 delta, bool local) { SetPosition(position() + (local ? rotation() * delta : delta)); }

void Transform::Rotate(Vec3 eulerDegrees, bool local) {
    Quat r = Math::Euler(eulerDegrees);
    if (local)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (newParent == parent()) return;
    // A loop in the hierarchy would make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Warning("SetParent: '" + go.name() + "' cannot go under itself or its own child");
        return;
    }
    // Read before the detach, while the old parent chain still defines them.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    std::unique_ptr<GameObject> owned = go.DetachFromSiblings();
    if (newParent) {
        GameObject& p = newParent->gameObject();
        go.parent_ = &p;
        if (go.scene_ != p.scene_) go.SetSceneRecursive(*p.scene_);
        p.children_.push_back(std::move(owned));
    } else {
        go.scene_->roots_.push_back(std::move(owned));
    }
    // The cached placement still follows the old parent, and with worldPositionStays false no
    // setter comes after this to invalidate it.
    MarkStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1.f};
        Vec3 scale;
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally; an axis where the
        // parent's scale is 0 takes the world scale undivided.
        for (int i = 0; i < 3; ++i) scale[i] = parentScale[i] != 0.f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(scale);
    }
    go.RefreshActive();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform& Transform::GetChild(int index) const {
    return *gameObject().children_.at(static_cast<std::size_t>(index))->transform_;
}

Transform* Transform::Find(std::string_view childName) const {
    for (auto& child : gameObject().children_)
        if (child->name() == childName) return child->transform_;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& siblings = gameObject().Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = gameObject().Siblings();
    int from = GetSiblingIndex();
    if (from < 0) return;
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // After the erase, `to` is the final index: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(gameObject().Siblings().size()) - 1); }

// Walks up from this transform itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

}  // namespace engine
