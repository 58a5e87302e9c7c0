#pragma once
// The root of every level: holds the level's groups of enemies and bosses and its navigation surface,
// and bakes the mesh before it wakes the enemies. The level loader fills the fields.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/NavMeshSurface.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class LevelController : public engine::Behaviour {
public:
    /// The latest level created, or nullptr once it is gone.
    static LevelController* Instance();

    /// Parent of the ordinary enemies; the shoot controller registers its children when play begins.
    engine::Ref<engine::Transform> enemiesTransform;
    /// Parent of the bosses; registered the same way.
    engine::Ref<engine::Transform> bossTransform;
    /// The level's first bridge; held for the designer, read by no code.
    engine::Ref<engine::GameObject> bridge;
    /// The group of ordinary enemies, inactive until the mesh is baked.
    engine::Ref<engine::GameObject> enemies;
    /// The group of bosses, inactive until the mesh is baked.
    engine::Ref<engine::GameObject> boss;
    /// Bakes the level's mesh from the navigation-static geometry under it.
    engine::Ref<engine::NavMeshSurface> NavMeshSurface;

    /// Bakes the mesh, then activates the bosses, then the ordinary enemies.
    void BakeNavMesh();

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<LevelController> _instance;
};
