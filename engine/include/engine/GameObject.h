#pragma once
// An object in a scene: a name, a tag, a layer, an active switch, a transform and components. It owns
// its children and its components. Create one with GameObject::Create or by instantiating a template;
// Destroy takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    /// A new active object at the root of the scene that new objects go to (the scene being built, else
    /// the active scene). The reference is valid for this frame; keep a Ref for later.
    static GameObject& Create(std::string name = "GameObject");
    /// A new active object at the root of `scene`.
    static GameObject& Create(std::string name, Scene& scene);
    /// Marks the object, its children and their components for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    /// Marks one component for destruction at the end of the frame.
    static void Destroy(Component* component);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents, and not inside a template or scene still being built.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// True from Destroy until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    /// Adds a component built from `args`. On an object active in the hierarchy its Awake and OnEnable
    /// run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    /// The first T on this object or its descendants (depth first); inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    friend class Templates;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    /// Recomputes activeInHierarchy here and below, firing the callbacks of what changed.
    void RefreshActive();
    bool ComputeActiveInHierarchy() const;
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    /// OnDisable and OnDestroy for this object's tree, children after their parent.
    void RunDestroyCallbacks();
    /// Ends the object now (end of frame): callbacks, then removal from the scene.
    void DestroyNow();
    void DestroyComponentNow(Component& component);
    /// The list that holds this object: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> DetachFromSiblings();
    void SetSceneRecursive(Scene& scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    /// Set on the root of a template while its builder runs, so nothing below it wakes before it is whole.
    bool suspended_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
