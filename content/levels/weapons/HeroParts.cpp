/*
 * Searches a hero's node tree by name, and adds a node only when that search finds none in the
 * whole tree.
 */
#include "content/levels/weapons/HeroParts.h"

engine::Transform* HeroParts::Find(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (auto* found = Find(root.GetChild(i), name)) return found;
    return nullptr;
}

engine::Transform& HeroParts::Ensure(engine::GameObject& hero, engine::Transform& parent, const std::string& name,
                                     engine::Vec3 at) {
    // A found node keeps its own parent and position; `parent` and `at` count only for a new one.
    if (engine::Transform* found = Find(hero.transform(), name)) return *found;
    engine::GameObject& node = engine::GameObject::Create(name);
    node.transform().SetParent(&parent, false);
    node.transform().SetLocalPosition(at);
    return node.transform();
}
