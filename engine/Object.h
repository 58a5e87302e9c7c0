#pragma once
// Base of everything that lives in a scene (objects and their components): gives each one an identity
// that handles (Ref<T>) resolve through, so that a destroyed object reads as none.
#include "engine/ObjectTable.h"

namespace engine {

class Object {
public:
    Object() : id_(ObjectTable::Instance().Add(this)) {}
    virtual ~Object() { ObjectTable::Instance().Remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
