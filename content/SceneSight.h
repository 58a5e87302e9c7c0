#pragma once
// The bot's sight of the running gameplay scene: fills a BotView with what the player can see on the
// screen (the level on it, positions of the hero, the loose pixels, the pads with their weapon models
// and price labels, the bridges, the enemies and the finish, the height of the hero's column, his
// weapon, the joystick ring, a result panel's play button), found the way the content builds them (by
// tag and by the names of their parts). A weapon, held or on a pad, comes with what its description
// tells the bot (WeaponKinds). It reads the scene and changes nothing in it.
#include <vector>

#include "engine/Transform.h"
#include "game/bot/BotSight.h"
#include "game/bot/BotView.h"
#include "game/bot/BotWeapon.h"
#include "game/level/Hero.h"

class Joystick;

class SceneSight final : public BotSight {
public:
    /// Looks at the scene now. `view` keeps its storage from look to look.
    void Look(BotView& view) override;
    /// Where the ring of `stick` is drawn on the screen, and whether it shows.
    static void SeeRing(const Joystick& stick, BotView& view);
    /// What the bot knows of weapon `weapon`: its description's word, or nothing special (rank 0) for a
    /// weapon no description has.
    static BotWeapon Known(Hero::WeaponType weapon);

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
