/*
 * Writes the two popup names into a table of scene names at the slots their ids index.
 */
#include "game/level/GamePopups.h"

#include <algorithm>

void GamePopups::NameScenes(std::vector<std::string>& table) {
    const auto last = static_cast<std::size_t>(std::max(Pause, Settings));
    // Grows only: with ids 20 and 21, a table shorter than 22 becomes 22 long.
    if (table.size() <= last) table.resize(last + 1);
    table[static_cast<std::size_t>(Pause)] = PauseName;
    table[static_cast<std::size_t>(Settings)] = SettingsName;
}
