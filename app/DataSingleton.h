#pragma once
// Base of the player-data store: a lighter singleton with no lock and no shutdown state. A T placed in a
// scene registers itself when it wakes; Instance() makes one when none is registered. A second T
// destroys its whole object.
#include <string>

#include "app/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"

namespace Data {

template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The registered T, made (on an object named after the class) when there is none.
    static T* Instance() {
        engine::Ref<T>& instance = Registered();
        if (!instance) {
            // The active scene, not one being built, so that the new component registers at once.
            engine::GameObject& object =
                engine::GameObject::Create(Kembra::TypeName::Short<T>(), engine::SceneLoader::activeScene());
            instance = &object.AddComponent<T>();
        }
        if (!instance)
            engine::Log::Error("[SINGLETON] The class " + Kembra::TypeName::Full<T>() +
                               " could not be found in the scene!");
        return instance.Get();
    }
    static bool HasInstance() { return bool(Registered()); }
    /// Does nothing: T::Instance()->Preload() makes the instance ahead of need.
    void Preload() {}

protected:
    Singleton() = default;
    /// The deriving class's set-up; runs only on the component that becomes the instance.
    virtual void OnAwake() {}

    void Awake() override {
        engine::Ref<T>& instance = Registered();
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            OnAwake();
            return;
        }
        if (instance.Get() == self) return;
        engine::Log::Warning("[SINGLETON] There is more than one instance of class " + Kembra::TypeName::Full<T>() +
                             " in the scene!");
        engine::GameObject::Destroy(&gameObject());
    }

    /// Forgets the registration when the registered instance goes; a rejected duplicate leaves it.
    void OnDestroy() override {
        engine::Ref<T>& instance = Registered();
        if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
    }

private:
    static engine::Ref<T>& Registered() {
        static engine::Ref<T> instance;
        // Handles are unique across runs: one from an earlier engine reads as none.
        return instance;
    }
};

}  // namespace Data
