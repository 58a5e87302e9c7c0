#pragma once
// Handle to an engine object that reads as none once the object has been destroyed. Keep a Ref, never a
// raw pointer, to anything that must be reached on a later frame.
#include <cstddef>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    /// The object, or nullptr when it is none or destroyed. Valid until the end of the frame.
    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    /// Two handles are equal when they name the same object, or both are none (destroyed counts as none).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        bool a = IsNone(), b = other.IsNone();
        return (a && b) || (!a && !b && id_ == other.Id());
    }
    bool operator==(std::nullptr_t) const { return IsNone(); }
    bool operator==(const T* object) const { return Get() == object; }

    ObjectId Id() const { return id_; }

    /// Handle to the same object seen as a derived type; none when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    ObjectId id_;
};

}  // namespace engine
