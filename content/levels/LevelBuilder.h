#pragma once
// The level loader: turns a LevelDescription into the level's object tree, the way docs/levels.md
// promises. The root carries the LevelController and its NavMeshSurface; ground, walls and bridge decks
// are navigation-static boxes with colliders; enemies and bosses sit in their own groups, inactive until
// the mesh is baked; pixels, pad and bridge contacts and the finish are tagged trigger volumes, with the
// behaviours of pads, bridges, pixel groups and enemies on them. Designer fields that other code reads
// back from an element's object (the hero start's pixel rate) are kept in a LevelMarker on it.
#include <string>

#include "content/levels/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class LevelBuilder {
public:
    /// Edge of a loose pixel piece; a piece at y = 0.25 rests on ground at height 0. [Units: wu]
    static constexpr float PixelSize = 0.5f;
    /// Footprint and thickness of a weapon pad. [Units: wu]
    static constexpr float PadSize = 2.f;
    static constexpr float PadThickness = 0.1f;
    /// Height of the trigger volume above a pad. [Units: wu]
    static constexpr float PadTriggerHeight = 1.f;
    /// Extent of an enemy's trigger volume at scale 1, standing on its feet. [Units: wu] Much taller
    /// than the body: hits shrink an enemy down to a fifth of its size, and the bullets, which fly level
    /// at the height of the hero's guns, must still find it.
    static constexpr engine::Vec3 EnemySize{0.8f, 8.f, 0.8f};

    /// Builds the level as a new object named `name` under `parent` (the scene root when null), keeping
    /// the file's positions as positions relative to it. The tree wakes as one when it is whole.
    static engine::GameObject& Build(const LevelDescription& level, engine::Transform* parent,
                                     const std::string& name = "Level");
    /// Builds the level into `root`, an object that is not awake yet (a template's root).
    static void Fill(engine::GameObject& root, const LevelDescription& level);

private:
    static engine::GameObject& Child(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                     engine::Vec3 position, float yaw = 0.f);
    static engine::GameObject& Group(engine::Transform& parent, const std::string& name);
    /// A drawn, navigation-static box with a solid collider.
    static engine::GameObject& StaticBox(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                         const LevelBox& box, engine::Color color);
    /// A tagged trigger box; drawn only when `color` is given a non-zero opacity.
    static engine::GameObject& TriggerBox(engine::Transform& parent, const std::string& name, const std::string& tag,
                                          const LevelBox& box, engine::Color color);
    static void AddWall(engine::Transform& parent, const LevelWall& wall);
    static engine::GameObject& AddBridge(engine::Transform& parent, const LevelBridge& bridge);
    static void AddPixel(engine::Transform& parent, const std::string& id, engine::Vec3 position, engine::Color color);
    static void AddPixelGroup(engine::Transform& parent, const LevelPixelGroup& group);
    static void AddWeaponPad(engine::Transform& parent, const LevelWeaponPad& pad);
    static void AddEnemy(engine::Transform& parent, const LevelEnemy& enemy, const char* kind);
    static void AddHeroStart(engine::Transform& parent, const LevelHeroStart& hero);
};
