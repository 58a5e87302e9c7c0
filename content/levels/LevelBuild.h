#pragma once
// What an element kind's template builds into: the parent its objects go under (the level's root, or
// the level's group of enemies or of bosses, as the template asks with its `Under`) and the level's
// controller. The level builder makes the root, the controller and the groups; the templates make the
// elements.
namespace engine {
class Transform;
}
class LevelController;

struct LevelBuild {
    /// Where a kind's objects go.
    enum class Group { Root, Enemies, Bosses };

    engine::Transform& parent;
    LevelController& controller;
};
