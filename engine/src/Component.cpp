/*
 * Forwards transform, name and tag queries to the owning object, so owner_ must be set beforehand.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

}  // namespace engine
