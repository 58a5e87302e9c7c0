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
    static Object* Find(ObjectId id) {
        if (id.index == 0 || id.index >= tableSize_) return nullptr;
        const TableSlot& slot = table_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    /// How many engine objects (game objects and components) are alive now: a count that stays flat
    /// over a long run unless something leaks.
    static std::size_t LiveCount();

private:
    friend class ObjectTable;
    /// One slot of the table behind handles (ObjectTable), whose generation changes when its object dies.
    struct TableSlot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // The table's slots where it last laid them out, so that a handle resolves without a call (handles are
    // resolved thousands of times a frame). NOTE: only ObjectTable writes these.
    static inline const TableSlot* table_ = nullptr;
    static inline std::uint32_t tableSize_ = 0;

    ObjectId id_;
};

}  // namespace engine
