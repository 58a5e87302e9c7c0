#pragma once
// Base of everything that lives in a scene (objects and their components): gives each one an identity
// that handles (Ref<T>) resolve through, so that a destroyed object reads as none.
#include <cstddef>
#include <cstdint>

namespace engine {

/// Identity of an engine object; index 0 is none. An id names one object for ever: once the object is
/// destroyed, its id resolves to nothing, even when its slot is reused.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    /// The live object with this id, or nullptr for none and once it has been destroyed.
    static Object* Find(ObjectId id);
    /// How many engine objects (game objects and components) are alive now: a count that stays flat
    /// over a long run unless something leaks.
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace engine
