/*
 * Runs the life of an object tree: creation, switching on and off, destruction, and the component
 * callbacks these bring. An object is owned by its parent's child list or its scene's root list,
 * and owns its own components and children. Active state flows from parent to child through
 * RefreshActive, which fires callbacks only when the cached flag changes. Destroy just marks and
 * queues with the engine; DestroyNow and DestroyComponentNow run the callbacks and free the
 * memory.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
    // Children first, then components in reverse order, the transform last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name) { return Create(std::move(name), SceneLoader::sceneForNewObjects()); }

GameObject& GameObject::Create(std::string name, Scene& scene) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    // Attached first so that it dies last: the destructor pops components from the back.
    object.Attach(std::make_unique<Transform>());
    scene.roots_.push_back(std::move(owned));
    object.RefreshActive();
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    // The mark turns a repeated Destroy into a no-op, so an object is queued here once.
    object->destroying_ = true;
    Engine::Current().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("Destroy: a transform goes only with its object ('" + component->name() + "')");
        return;
    }
    component->destroying_ = true;
    Engine::Current().QueueDestroy(*component);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    if (auto* t = dynamic_cast<Transform*>(&c)) transform_ = t;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c)) Engine::Current().RegisterBehaviour(*b);
    // Must come last: Awake and OnEnable can run inside it, and need the owner, transform_ and the
    // registration in place.
    if (activeInHierarchy_) ActivateComponent(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// Reads the parent's cached flag, so a parent must be refreshed before its children. A root stays
// inactive while its scene is building.
bool GameObject::ComputeActiveInHierarchy() const {
    if (!activeSelf_ || suspended_) return false;
    if (parent_) return parent_->activeInHierarchy_;
    return !scene_->building_;
}

void GameObject::RefreshActive() {
    bool now = ComputeActiveInHierarchy();
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;  // a callback switched the object again
        if (now)
            ActivateComponent(*components_[i]);
        else
            DeactivateComponent(*components_[i]);
    }
    // Walks a copy, because callbacks can add children and reallocate children_.
    std::vector<GameObject*> children;
    children.reserve(children_.size());
    for (auto& c : children_) children.push_back(c.get());
    for (GameObject* child : children) child->RefreshActive();
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.awake_) {
        c.awake_ = true;
        c.Awake();
        // Awake may have switched the object off; OnEnable must then wait for the next activation,
        // which skips Awake because awake_ is set.
        if (!activeInHierarchy_) return;
    }
    auto* b = dynamic_cast<Behaviour*>(&c);
    // active_ keeps OnEnable from running twice in a row. A disabled behaviour gets Awake but
    // neither OnEnable nor a queued start.
    if (c.active_ || (b && !b->enabled_)) return;
    c.active_ = true;
    c.OnEnable();
    if (b) Engine::Current().QueueStart(*b);
}

void GameObject::DeactivateComponent(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    // Comes before the active_ test, so routines of a behaviour that isn't active stop too.
    if (b) Engine::Current().routines().StopAll(*b);
    if (!c.active_) return;
    c.active_ = false;
    c.OnDisable();
}

// Disables all components before the first OnDestroy, then does the same for each child, parents
// first. Nothing is freed here, so callbacks can still reach the whole subtree.
void GameObject::RunDestroyCallbacks() {
    destroying_ = true;
    if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        for (std::size_t i = 0; i < components_.size(); ++i) DeactivateComponent(*components_[i]);
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        c.destroying_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            Engine::Current().UnregisterBehaviour(*b);
            Engine::Current().routines().StopAll(*b);
        }
        // A component that never had Awake gets no OnDestroy.
        if (c.awake_) c.OnDestroy();
    }
    std::vector<GameObject*> children;
    for (auto& c : children_) children.push_back(c.get());
    for (GameObject* child : children) child->RunDestroyCallbacks();
}

void GameObject::DestroyNow() {
    RunDestroyCallbacks();
    // Released here: the object, its components and its children are gone from now on.
    auto owned = DetachFromSiblings();
}

void GameObject::DestroyComponentNow(Component& c) {
    if (activeInHierarchy_) DeactivateComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) Engine::Current().UnregisterBehaviour(*b);
    if (c.awake_) c.OnDestroy();
    // Frees the component, so `c` dangles from here on.
    std::erase_if(components_, [&](auto& owned) { return owned.get() == &c; });
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Passes ownership to the caller; dropping the result destroys the object. Returns nullptr when
// the list doesn't hold it.
std::unique_ptr<GameObject> GameObject::DetachFromSiblings() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // Cleared only after the erase, since Siblings picks the list by parent_.
    parent_ = nullptr;
    return owned;
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
