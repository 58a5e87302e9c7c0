#include "game/pixels/Material.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/level/LevelColor.h"

std::shared_ptr<Material> Material::Load(std::string_view path) {
    // Registering is idempotent: the same loader replaces itself, and loaded materials stay cached.
    engine::Resources::AddLoader<Material>(&Material::Read);
    return engine::Resources::Load<Material>(path);
}

std::shared_ptr<Material> Material::Read(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    const nlohmann::json file = nlohmann::json::parse(*text, nullptr, false);
    const auto field = file.is_object() ? file.find("color") : file.end();
    if (field == file.end() || !field->is_string()) {
        engine::Log::Warning("Material: '" + std::string(path) + "' has no \"color\" text");
        return nullptr;
    }
    const std::optional<engine::Color> color = LevelColor::Parse(field->get<std::string>());
    if (!color) {
        engine::Log::Warning("Material: '" + std::string(path) + "' has a color that is not #rrggbb or #rrggbbaa");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->color = *color;
    return material;
}
