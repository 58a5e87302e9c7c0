#pragma once
// The fixed set of events the framework's event bus carries.
#include <array>
#include <cstdint>
#include <string_view>

#include "app/EnumMembers.h"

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

/// Every member's name, indexed by its value. The bus sizes its slot list from the enumeration itself
/// (EnumMembers<EventType>::Count), not from this table.
inline constexpr auto EventTypeNames = std::to_array<std::string_view>(
    {"IapPurchased", "ProfileReloaded", "CharacterSkinChanged", "ThemeChanged", "CoinAmountChanged", "KeyAmountChanged",
     "LevelComplete", "RestartLevel", "VipChanged", "ConfigsLoaded", "AvaibleItem", "NewItem", "LevelPregressChanged",
     "ShowBackgroundGameplay", "BuyCharacter"});

// A member added to EventType without its name here (or a name misspelt, or out of order) fails to build.
static_assert(EnumMembers<EventType>::Contiguous,
              "EventType values must run from 0 without a gap: they index the bus's slots");
static_assert(EnumMembers<EventType>::Matches(EventTypeNames),
              "EventTypeNames must name every member of EventType, in value order");

}  // namespace Kembra
