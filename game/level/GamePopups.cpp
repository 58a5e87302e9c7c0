#include "game/level/GamePopups.h"

#include "scenes/SceneNames.h"

void GamePopups::NameScenes() {
    Kembra::SceneNames::AddScene(Pause, PauseName);
    Kembra::SceneNames::AddScene(Settings, SettingsName);
}
