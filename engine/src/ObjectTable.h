#pragma once
// The table behind handles: every live engine object has a slot; a slot's generation changes when its
// object dies, so a handle to a dead object reads as none even after the slot is reused.
#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {

/// Slot table of live objects. Engine objects register themselves on construction and leave on
/// destruction; only the main thread (or a thread holding a singleton's lock) changes it.
class ObjectTable {
public:
    static ObjectTable& Instance();

    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    /// The live object with this id, or nullptr once it has been destroyed.
    Object* Get(ObjectId id) const { return Object::Find(id); }
    std::size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    ObjectTable();
    ~ObjectTable();
    using Slot = Object::TableSlot;
    /// Tells Object where the slots are now.
    void Publish();
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
