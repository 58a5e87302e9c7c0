#pragma once
// A material resource ("Materials/Gray"), read from content/resources/Materials/<Name>.json, for example
// {"color": "#8c8c8c"}. A primitive names it by path; the renderer multiplies the primitive's own colour
// with the material's.
#include <memory>
#include <string_view>

#include "engine/Math.h"

class Material {
public:
    /// The material's colour. [Limit: each channel 0..1]
    engine::Color color{1.f};

    /// The material at `path`, loaded once through engine::Resources; nullptr (with a log line) when there
    /// is none or its file is not a material.
    static std::shared_ptr<Material> Load(std::string_view path);
    /// Reads the material file at `path`; the loader behind Load.
    static std::shared_ptr<Material> Read(std::string_view path);
};
