#pragma once
// A pool of engine objects made from one template: Spawn() hands out the object handed back last, or a
// new copy of the template when none is waiting; Despawn() hands one back. The pool neither activates
// nor deactivates objects, has no upper bound and never destroys anything. T is GameObject (the
// template's root) or a component type on the template's root.
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Templates.h"

namespace Kembra {

template <class T>
class ObjectPool {
public:
    /// `sourceObject` names the template new objects are made from. [Limit: initialCapacity >= 0]
    ObjectPool(std::string sourceObject, int initialCapacity) { Init(std::move(sourceObject), initialCapacity); }

    /// The object handed back last, taken off the stack; otherwise a new copy of the template. Objects
    /// destroyed while they waited are skipped. nullptr when the template cannot be made.
    T* Spawn() {
        while (!inactive.empty()) {
            engine::Ref<T> top = inactive.back();
            inactive.pop_back();
            if (IsAlive(top.Get())) return top.Get();
        }
        return MakeCopy();
    }
    /// Puts `obj` on the stack, unless it is none or being destroyed.
    void Despawn(T* obj) {
        if (!IsAlive(obj)) return;
        inactive.emplace_back(obj);
    }
    /// Objects waiting to be reused.
    std::size_t InactiveCount() const { return inactive.size(); }
    const std::string& SourceObject() const { return sourceObject; }

private:
    void Init(std::string source, int initialCapacity) {
        sourceObject = std::move(source);
        inactive.reserve(initialCapacity > 0 ? static_cast<std::size_t>(initialCapacity) : 0u);
    }
    static engine::GameObject* ObjectOf(T* obj) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return obj;
        else
            return &obj->gameObject();
    }
    static bool IsAlive(T* obj) { return obj && !ObjectOf(obj)->IsDestroying(); }
    T* MakeCopy() {
        engine::GameObject* made = engine::Templates::Instantiate(sourceObject);
        if (!made) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return made;
        } else {
            if (T* component = made->GetComponent<T>()) return component;
            engine::Log::Error("[ObjectPool] Template '" + sourceObject + "' has no component of the pooled type");
            engine::GameObject::Destroy(made);
            return nullptr;
        }
    }

    /// Handed back and ready for reuse; the last one handed back is on top.
    std::vector<engine::Ref<T>> inactive;
    /// The template new objects are made from.
    std::string sourceObject;
};

}  // namespace Kembra
