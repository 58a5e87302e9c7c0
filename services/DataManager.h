#pragma once
// Keeps the PlayerData record under one key of the preference store: loaded before its first frame,
// saved (and flushed to disk) whenever the application is paused, resumed, loses focus or quits.
#include <optional>
#include <string>
#include <string_view>

#include "app/DataSingleton.h"
#include "services/PlayerData.h"

namespace Data {

class DataManager : public Singleton<DataManager> {
public:
    /// Key of the record in the preference store.
    static constexpr std::string_view PLAYER_DATA = "playerdata1";

    /// A key setting the level designer may override on the object; nothing reads it.
    std::string appkey = "3e8d07b6c";

    /// The loaded record itself, or nullptr before loading.
    Data::PlayerData* PlayerData() { return playerData ? &*playerData : nullptr; }
    /// Saves the record, then loads it again.
    void ReloadData();
    /// A fresh identifier: a random number from 1 to 99 999 999 as exactly eight digits.
    static std::string NewUserId();
    /// `number` in decimal with at least eight digits, padded with leading zeros.
    static std::string FormatUserId(int number);

protected:
    void Start() override { LoadData(); }
    void OnApplicationPause(bool) override { SaveData(); }
    void OnApplicationFocus(bool focused) override {
        if (!focused) SaveData();
    }
    void OnApplicationQuit() override { SaveData(); }

private:
    void LoadData();
    void SaveData();

    std::optional<Data::PlayerData> playerData;
};

}  // namespace Data
