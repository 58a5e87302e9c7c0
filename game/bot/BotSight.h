#pragma once
// The game as the bot may read it: what a player sees on the screen (the level, the hero with his weapon
// and column of cubes, the loose pixels, the pads with their weapons and prices, the bridges, the
// enemies, the finish, the joystick ring and a result panel's play button) and nothing to change it by.
// The gameplay content provides the sight of its scenes (content/SceneSight); a test may give its own.
#include "game/bot/BotView.h"

class BotSight {
public:
    virtual ~BotSight() = default;
    /// Fills `view` with what shows now. `view` keeps its storage from look to look.
    virtual void Look(BotView& view) = 0;
};
