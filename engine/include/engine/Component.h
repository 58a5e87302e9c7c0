#pragma once
// A part attached to a GameObject: data or behaviour. The object owns its components; a component
// lives exactly as long as it stays attached.
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    /// Called once when the component first belongs to an object that is active in the hierarchy.
    virtual void Awake() {}
    /// Called when the component becomes active (object active in hierarchy and, for behaviours, enabled).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Called at the end of the frame in which the component or its object was destroyed, if it was awake.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    bool awake_ = false;
    /// OnEnable was delivered and OnDisable not yet.
    bool active_ = false;
    bool destroying_ = false;
};

}  // namespace engine
