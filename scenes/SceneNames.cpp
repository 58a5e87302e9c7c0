/*
 * Maps scene ids to engine scene names and back by table position, answering a failed lookup with
 * INVALID_SCENE or END instead of an error.
 */
#include "scenes/SceneNames.h"

namespace Kembra {

const std::vector<std::string> SceneNames::ScenesNameArray{"GameManager", "Gameplay"};

std::string SceneNames::GetSceneName(SceneID scene) { return GetSceneName(scene, ScenesNameArray); }

std::string SceneNames::GetSceneName(SceneID scene, const std::vector<std::string>& table) {
    const int index = static_cast<int>(scene);
    // Index 0 is refused here although FindScene does search it, so the two lookups are not exact
    // inverses.
    if (index < 1 || index >= static_cast<int>(table.size()) || scene == SceneID::END) return INVALID_SCENE;
    const std::string& name = table[static_cast<std::size_t>(index)];
    return name.empty() ? INVALID_SCENE : name;
}

SceneID SceneNames::FindScene(const std::vector<std::string>& table, const std::string& name) {
    if (name.empty()) return SceneID::END;
    for (std::size_t id = 0; id < table.size(); ++id)
        if (static_cast<SceneID>(id) != SceneID::END && table[id] == name) return static_cast<SceneID>(id);
    return SceneID::END;
}

}  // namespace Kembra
