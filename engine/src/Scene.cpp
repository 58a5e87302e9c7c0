/*
 * Gives out plain pointers to the root objects, which the scene itself owns.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    GetRootGameObjects(out);
    return out;
}

// Clearing keeps the vector's capacity, so a caller can reuse one vector without allocating.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& r : roots_) out.push_back(r.get());
}

}  // namespace engine
