#pragma once
// Designer values of a level element whose behaviour is added later (pads, bridges, pixel groups,
// enemies, the hero start): the level loader writes the file's fields here by name, so the behaviours
// that come on top read them from the object they belong to.
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

class LevelMarker : public engine::Component {
public:
    explicit LevelMarker(std::string kind = {}) : kind(std::move(kind)) {}

    /// The element kind as the level file names it ("weaponPad", "bridge", "enemy" ...).
    std::string kind;
    /// Numeric designer fields by their file names ("price", "health", "IsActive" as 0 or 1 ...).
    std::map<std::string, float, std::less<>> fields;

    /// The field `name`, or `fallback` when the element has none.
    float Field(std::string_view name, float fallback = 0.f) const {
        auto found = fields.find(name);
        return found == fields.end() ? fallback : found->second;
    }
};
