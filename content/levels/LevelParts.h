#pragma once
// The pieces the element templates and the level builder make levels of: named children placed under a
// parent, drawn boxes, colliders, the navigation-static boxes of the level's geometry and the tagged
// trigger boxes the hero touches.
#include <string>

#include "content/levels/LevelBox.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Primitive.h"
#include "engine/Transform.h"

class LevelParts {
public:
    /// A new object under `parent` at the local `position`, turned `yaw` degrees about +Y, named `id`,
    /// or `fallback` when `id` is empty.
    static engine::GameObject& Child(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                     engine::Vec3 position, float yaw = 0.f);
    static engine::Primitive& BoxShape(engine::GameObject& object, engine::Vec3 size, engine::Color color);
    static engine::BoxCollider& Collider(engine::GameObject& object, engine::Vec3 size, bool trigger,
                                         engine::Vec3 center = engine::Vec3(0.f));
    /// A drawn, navigation-static box with a solid collider.
    static engine::GameObject& StaticBox(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                         const LevelBox& box, engine::Color color);
    /// A tagged trigger box; drawn only when `color` has a non-zero opacity.
    static engine::GameObject& TriggerBox(engine::Transform& parent, const std::string& name, const std::string& tag,
                                          const LevelBox& box, engine::Color color);
};
