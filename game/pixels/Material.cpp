#include "game/pixels/Material.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/Resources.h"

std::shared_ptr<Material> Material::Load(std::string_view path) {
    // Registering is idempotent: the same loader replaces itself, and loaded materials stay cached.
    engine::Resources::AddLoader<Material>(&Material::Read);
    return engine::Resources::Load<Material>(path);
}

std::shared_ptr<Material> Material::Read(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // The same material file the renderer reads, in any of the colour forms it accepts.
    bool readable = false;
    const engine::Color color = engine::MaterialLibrary::Parse(*text, &readable);
    if (!readable) {
        engine::Log::Warning("Material: '" + std::string(path) + "' has no readable \"color\"");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->color = color;
    return material;
}
