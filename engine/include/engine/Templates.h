#pragma once
// Templates: named builders of object trees (the hero, an enemy, a bullet, a pad ...). Instantiating
// one builds a fresh tree; nothing in it wakes (Awake, OnEnable) until the whole tree is built, so a
// builder sets every designer field before any behaviour sees it.
//
// A template folder stands for a whole family of templates that content makes from resources: every
// name under its prefix ("Levels/Level3" under "Levels/") asks the folder for a builder when no template
// of that exact name is registered.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    /// Fills `root` (already named after the template) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    /// Makes the builder of the template `name` (the whole name, prefix included); an empty Builder when
    /// there is no such template, after saying why in the log.
    using FolderBuilder = std::function<Builder(std::string_view name)>;

    static void Register(std::string name, Builder builder);
    /// Registers (or replaces) the folder of templates whose names start with `prefix`.
    static void RegisterFolder(std::string prefix, FolderBuilder folder);
    static bool Has(std::string_view name);
    /// A new tree of the template under `parent` (or at the root of the scene that new objects go to),
    /// keeping its local placement. nullptr and one log line for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    /// The same, placed at a world position and rotation.
    static GameObject* Instantiate(std::string_view name, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// A new tree whose root is named `name`, filled by `builder` instead of a registered template, and
    /// built as a template is (nothing in it wakes before it is whole): for trees that content makes from
    /// its own data, such as a level. nullptr for an empty `builder`.
    static GameObject* InstantiateWith(std::string_view name, const Builder& builder, Transform* parent = nullptr);

private:
    friend class Engine;
    static Templates& Current();
    static GameObject* Build(std::string_view name, const Builder& build, Transform* parent, const Vec3* position,
                             const Quat* rotation);
    /// The builder of `name`: the registered template, else what the folder with the longest matching
    /// prefix makes; empty when neither has it (with one log line).
    Builder BuilderOf(std::string_view name) const;
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, FolderBuilder, std::less<>> folders_;
};

}  // namespace engine
