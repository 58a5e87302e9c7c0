#include "engine/Templates.h"

#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"

namespace engine {

Templates& Templates::Current() { return Engine::Current().templates(); }

void Templates::Register(std::string name, Builder builder) {
    Current().builders_[std::move(name)] = std::move(builder);
}

void Templates::RegisterFolder(std::string prefix, FolderBuilder folder) {
    Current().folders_[std::move(prefix)] = std::move(folder);
}

bool Templates::Has(std::string_view name) { return Current().builders_.contains(name); }

Templates::Builder Templates::BuilderOf(std::string_view name) const {
    if (auto it = builders_.find(name); it != builders_.end()) return it->second;
    const FolderBuilder* folder = nullptr;
    std::size_t longest = 0;
    for (const auto& [prefix, make] : folders_) {
        if (!name.starts_with(prefix) || (folder && prefix.size() <= longest)) continue;
        folder = &make;
        longest = prefix.size();
    }
    // The folder says in the log why it has no such template.
    if (folder) return (*folder)(name);
    Log::Warning("Templates: no template named '" + std::string(name) + "'");
    return {};
}

GameObject* Templates::Build(std::string_view name, const Builder& build, Transform* parent, const Vec3* position,
                             const Quat* rotation) {
    if (!build) return nullptr;
    Scene& home = SceneLoader::sceneForNewObjects();
    Scene& scene = parent ? parent->gameObject().scene() : home;
    GameObject& root = GameObject::Create(std::string(name), scene);
    root.suspended_ = true;
    root.RefreshActive();
    if (parent) root.transform().SetParent(parent, false);
    // Objects the builder makes start in a staging scene that counts as being built, so that none of
    // them wakes before the tree is whole, whatever order the builder adds components and parents in.
    SceneLoader& loader = SceneLoader::Current();
    Scene staging(std::string(name), -1);
    staging.building_ = true;
    Scene* outer = std::exchange(loader.building_, &staging);
    build(root);
    loader.building_ = outer;
    // What the builder left at the staging root goes where new objects would have gone.
    std::vector<GameObject*> leftovers = staging.GetRootGameObjects();
    for (auto& owned : staging.roots_) {
        owned->SetSceneRecursive(home);
        home.roots_.push_back(std::move(owned));
    }
    staging.roots_.clear();
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    root.suspended_ = false;
    root.RefreshActive();
    for (GameObject* leftover : leftovers) leftover->RefreshActive();
    if (!loader.building_) loader.WakeKeptRoots();
    return &root;
}

// The builder is a copy: it may register templates and so change the map.
GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Build(name, Current().BuilderOf(name), parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
    return Build(name, Current().BuilderOf(name), parent, &position, &rotation);
}

GameObject* Templates::InstantiateWith(std::string_view name, const Builder& builder, Transform* parent) {
    return Build(name, builder, parent, nullptr, nullptr);
}

}  // namespace engine
