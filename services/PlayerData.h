#pragma once
// The small player-data record kept by DataManager as JSON text in the preference store.
#include <cstdint>
#include <string>

namespace Data {

struct PlayerData {
    /// Player identifier; a new record gets a random 8-digit one.
    std::string UserID = "0";
    std::int32_t TotalGold = 500;
    /// Highest level reached.
    std::int32_t MaxLevel = 1;
    std::int32_t CurrentLevel = 1;

    template <class V>
    void Fields(V& v) {
        v("UserID", UserID);
        v("TotalGold", TotalGold);
        v("MaxLevel", MaxLevel);
        v("CurrentLevel", CurrentLevel);
    }
    bool operator==(const PlayerData&) const = default;
};

}  // namespace Data
