#include "scenes/SceneNames.h"

#include <utility>

namespace Kembra {

const std::vector<std::string> SceneNames::ScenesNameArray{"GameManager", "Gameplay"};

std::map<int, std::string>& SceneNames::added() {
    static std::map<int, std::string> scenes;
    return scenes;
}

std::string SceneNames::GetSceneName(SceneID scene) {
    const int index = static_cast<int>(scene);
    if (index >= 1 && index < static_cast<int>(ScenesNameArray.size()))
        return ScenesNameArray[static_cast<std::size_t>(index)];
    auto it = added().find(index);
    return it != added().end() ? it->second : INVALID_SCENE;
}

void SceneNames::AddScene(SceneID scene, std::string name) {
    if (static_cast<int>(scene) <= static_cast<int>(SceneID::END) || name.empty()) return;
    added()[static_cast<int>(scene)] = std::move(name);
}

SceneID SceneNames::FindAddedScene(const std::string& name) {
    for (const auto& [id, added_name] : added())
        if (added_name == name) return static_cast<SceneID>(id);
    return SceneID::END;
}

}  // namespace Kembra
