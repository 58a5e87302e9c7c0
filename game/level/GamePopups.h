#pragma once
// The game's own popups, which the scene manager opens by id like any scene: the pause screen and the
// settings screen. Their ids lie past the framework's table (and past the ids tests use); content
// registers the scenes that build them under these names.
#include <string>
#include <vector>

#include "scenes/SceneID.h"

class GamePopups {
public:
    static constexpr Kembra::SceneID Pause = static_cast<Kembra::SceneID>(20);
    static constexpr Kembra::SceneID Settings = static_cast<Kembra::SceneID>(21);
    static constexpr const char* PauseName = "Pause";
    static constexpr const char* SettingsName = "Settings";

    /// Names both ids in a scene manager's table of scene names (SceneManager::sceneNames), growing it
    /// as needed; ids between keep empty names, which name no scene.
    static void NameScenes(std::vector<std::string>& table);
};
