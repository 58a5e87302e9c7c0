/*
 * Moves one player record between memory and the preference store as JSON text. Loading falls back
 * to a new record with a random identifier when the key is missing or its text does not parse.
 * That new record stays in memory until the next save.
 */
#include "services/DataManager.h"

#include <cstdio>

#include "engine/JsonRecord.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace Data {

namespace {
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }
}  // namespace

std::string DataManager::FormatUserId(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", number);
    return digits;
}

std::string DataManager::NewUserId() { return FormatUserId(engine::Random::Range(1, 100000000)); }

void DataManager::LoadData() {
    if (engine::Preferences::HasKey(PLAYER_DATA)) {
        playerData = engine::JsonRecord::Parse<Data::PlayerData>(engine::Preferences::GetString(PLAYER_DATA));
        if (playerData) return;
    }
    playerData = Data::PlayerData{};
    playerData->UserID = NewUserId();
}

void DataManager::SaveData() {
    std::string text = playerData ? engine::JsonRecord::Write(*playerData) : std::string();
    // Before the first load the text is empty, and returning here keeps the stored record from
    // being overwritten.
    if (IsBlank(text)) return;
    engine::Preferences::SetString(PLAYER_DATA, text);
    engine::Preferences::Save();
}

void DataManager::ReloadData() {
    SaveData();
    LoadData();
}

}  // namespace Data
