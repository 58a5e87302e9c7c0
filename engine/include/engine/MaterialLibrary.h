#pragma once
// Colours of the material resources that primitives name ("Materials/Gray"): each is a JSON file in the
// resource folder with a "color" field, written as "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]
// (channels 0..1) or {"r": .., "g": .., "b": .., "a": ..}. Each path is read once; a missing or broken
// material gives white, with one warning line the first time it is asked for.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"

namespace engine {

class MaterialLibrary {
public:
    /// The colour of the material at `path`; white for an empty path.
    Color ColorOf(const std::string& path);
    /// The colour a material file's text gives, or white when it has none that can be read.
    static Color Parse(std::string_view json, bool* ok = nullptr);
    void Clear() { colors_.clear(); }

private:
    std::unordered_map<std::string, Color> colors_;
};

}  // namespace engine
