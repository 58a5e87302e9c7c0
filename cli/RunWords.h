#pragma once
// The words a run's lines use for the game's states: how a level ended on a result line ("completed",
// "failed", "stopped"), the level flow's state on a progress line ("playing"), the hero's weapon in a
// trace ("MachineGun"). The weapon's word is its registered name (WeaponKinds), the one level files give
// it; the other tables follow their enumerations member for member, so a new member does not build until
// it has its word.
#include <string_view>

#include "game/bot/RunWatch.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"

class RunWords {
public:
    /// "completed", "failed", or "stopped" (a limit ended the run before the level did).
    static std::string_view Outcome(RunWatch::Outcome outcome);
    /// "loading", "playing", "over" or "changing weapon".
    static std::string_view State(GameManager::GameState state);
    /// The weapon's registered name ("Gun", "MachineGun" ...); "?" for a number no weapon has.
    static std::string_view Weapon(PlayerController::WeaponType weapon);
};
