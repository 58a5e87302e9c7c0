/*
 * Keeps named builders in the current engine and makes objects from them. Both Instantiate
 * overloads go through Build, which creates a root, lets the builder fill it and then places it.
 */
#include "engine/Templates.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

Templates& Templates::Current() { return Engine::Current().templates(); }

// A later registration under the same name replaces the earlier one.
void Templates::Register(std::string name, Builder builder) { Current().builders_[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Current().builders_.contains(name); }

// Returns null, with a warning, for an unknown name. A null `position` or `rotation` leaves what
// the builder set.
GameObject* Templates::Build(std::string_view name, Transform* parent, const Vec3* position, const Quat* rotation) {
    auto& builders = Current().builders_;
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Warning("Templates: no template named '" + std::string(name) + "'");
        return nullptr;
    }
    Scene& scene = parent ? parent->gameObject().scene() : SceneLoader::sceneForNewObjects();
    GameObject& root = GameObject::Create(std::string(name), scene);
    // The root stays suspended until it is filled and placed; the second RefreshActive, after the
    // flag is cleared, takes up its final state.
    root.suspended_ = true;
    root.RefreshActive();
    if (parent) root.transform().SetParent(parent, false);
    // Copy the builder: it may register templates and so change the map.
    Builder build = it->second;
    build(root);
    // Set after the builder has run, so the caller's placement wins over the builder's.
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    root.suspended_ = false;
    root.RefreshActive();
    return &root;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Build(name, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
    return Build(name, parent, &position, &rotation);
}

}  // namespace engine
