/*
 * Gives each Object an id of slot index and generation when it is constructed and frees the slot
 * when it is destroyed. Object reads the slots through a static pointer and size, which Publish
 * must refresh whenever the vector grows.
 */
#include "ObjectTable.h"

namespace engine {

ObjectTable& ObjectTable::Instance() {
    static ObjectTable table;
    return table;
}

ObjectTable::ObjectTable() {
    // Slot 0 is never handed out; Remove ignores index 0 and LiveCount leaves it out.
    slots_.emplace_back();
    Publish();
}

ObjectTable::~ObjectTable() {
    Object::table_ = nullptr;
    Object::tableSize_ = 0;
}

void ObjectTable::Publish() {
    Object::table_ = slots_.data();
    Object::tableSize_ = static_cast<std::uint32_t>(slots_.size());
}

ObjectId ObjectTable::Add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        Publish();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // An id of generation 4 no longer matches 5, so removing it twice cannot free the slot twice.
    ++s.generation;
    free_.push_back(id.index);
}

Object::Object() : id_(ObjectTable::Instance().Add(this)) {}

Object::~Object() { ObjectTable::Instance().Remove(id_); }

std::size_t Object::LiveCount() { return ObjectTable::Instance().LiveCount(); }

}  // namespace engine
