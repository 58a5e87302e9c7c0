#pragma once
// The bot's eyes: fills a BotView from the running scene with what the player can see on the screen
// (positions of the hero, the loose pixels, the pads and their price labels, the bridges, the enemies
// and the finish, the height of the hero's column, his weapon, the joystick ring, a result panel's play
// button). It reads the scene and changes nothing in it.
#include <vector>

#include "engine/Transform.h"
#include "game/bot/BotView.h"

class Joystick;

class BotEyes {
public:
    /// Looks at the scene now. `view` keeps its storage from look to look.
    void Look(BotView& view);
    /// Where the ring of `stick` is drawn on the screen, and whether it shows.
    static void SeeRing(const Joystick& stick, BotView& view);

private:
    void LookAtHero(BotView& view) const;
    /// The play button of the result panel that shows, if one does.
    static void SeePlayButton(BotView& view);
    /// Walks the level's tree, sorting what it finds by tag; collected pixels and sleeping groups are
    /// inactive and skipped.
    void Walk(const engine::Transform& node, BotView& view) const;
    void AddPad(const engine::Transform& contact, BotView& view) const;
    void AddBridge(const engine::Transform& contact, BotView& view) const;
    void AddEnemy(const engine::Transform& enemy, BotView& view) const;
    /// A hazard strip or a spinner, as the ground it covers.
    void AddHazard(const engine::Transform& obstacle, BotView& view) const;
    /// Enemy velocities from where they stood at the previous look.
    void MeasureEnemies(BotView& view);

    /// Enemies of the previous look, for their velocities.
    std::vector<BotView::Enemy> previous_;
    double previousTime_ = -1.0;
};
