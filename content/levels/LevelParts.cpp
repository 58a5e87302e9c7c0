/*
 * Assembles level objects in layers: Child creates and places a bare object, BoxShape and Collider
 * add one component each, and StaticBox and TriggerBox combine them. Both take place, yaw and size
 * from one box, so the drawn shape and the collider coincide.
 */
#include "content/levels/LevelParts.h"

engine::GameObject& LevelParts::Child(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                      engine::Vec3 position, float yaw) {
    auto& object = engine::GameObject::Create(id.empty() ? fallback : id);
    // The parent is set first, so that the position and angles that follow count as local to it.
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(engine::Vec3(0.f, yaw, 0.f));
    return object;
}

engine::Primitive& LevelParts::BoxShape(engine::GameObject& object, engine::Vec3 size, engine::Color color) {
    return object.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, size, color);
}

engine::BoxCollider& LevelParts::Collider(engine::GameObject& object, engine::Vec3 size, bool trigger,
                                          engine::Vec3 center) {
    auto& collider = object.AddComponent<engine::BoxCollider>(size, center);
    collider.isTrigger = trigger;
    return collider;
}

engine::GameObject& LevelParts::StaticBox(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                          const LevelBox& box, engine::Color color) {
    auto& object = Child(parent, id, fallback, box.position, box.yaw);
    BoxShape(object, box.size, color).navigationStatic = true;
    Collider(object, box.size, false);
    return object;
}

engine::GameObject& LevelParts::TriggerBox(engine::Transform& parent, const std::string& name, const std::string& tag,
                                           const LevelBox& box, engine::Color color) {
    auto& object = Child(parent, name, name, box.position, box.yaw);
    object.SetTag(tag);
    // A colour with zero alpha adds no Primitive at all, so a caller must not expect one on the
    // object; the collider is added either way.
    if (color.a > 0.f) BoxShape(object, box.size, color);
    Collider(object, box.size, true);
    return object;
}
