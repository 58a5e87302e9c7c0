#pragma once
// The fixed set of events the framework's event bus carries.
#include <array>
#include <cstdint>
#include <string_view>

namespace Kembra {

enum class EventType : std::int32_t {
    IapPurchased = 0,
    ProfileReloaded = 1,
    CharacterSkinChanged = 2,
    ThemeChanged = 3,
    CoinAmountChanged = 4,
    KeyAmountChanged = 5,
    LevelComplete = 6,
    RestartLevel = 7,
    VipChanged = 8,
    ConfigsLoaded = 9,
    AvaibleItem = 10,
    NewItem = 11,
    LevelPregressChanged = 12,
    ShowBackgroundGameplay = 13,
    BuyCharacter = 14,
};

/// Every member's name, indexed by its value. NOTE: a new member of EventType goes here too; the bus
/// sizes its slot list from this table.
inline constexpr std::array<std::string_view, 15> EventTypeNames{
    "IapPurchased",         "ProfileReloaded",        "CharacterSkinChanged", "ThemeChanged",
    "CoinAmountChanged",    "KeyAmountChanged",       "LevelComplete",        "RestartLevel",
    "VipChanged",           "ConfigsLoaded",          "AvaibleItem",          "NewItem",
    "LevelPregressChanged", "ShowBackgroundGameplay", "BuyCharacter"};

}  // namespace Kembra
