#pragma once
// One look at the level as the player sees it on the screen: which level it is, where the hero stands,
// what he holds and how tall his column of cubes is, the loose pixels, the weapon pads with their weapon
// and price labels, the bridges and whether they stand, the enemies and their size, the finish, where
// the joystick ring is drawn, and the play button of a result panel once the level has ended. A weapon
// comes with what a player knows of it (BotWeapon). The bot plans from this snapshot only, which its
// sight (BotSight) fills; it never changes the game.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "game/bot/BotArea.h"
#include "game/bot/BotWeapon.h"

struct BotView {
    /// A loose pixel piece lying in the level.
    struct Pixel {
        engine::ObjectId id;
        engine::Vec3 position{0.f};
    };
    /// A weapon pad that still takes payment (its label shows a price).
    struct Pad {
        engine::ObjectId id;
        /// Where the hero stands to pay.
        BotArea area;
        /// The price on the label, in cubes.
        int price = 0;
        /// The weapon the pad shows.
        BotWeapon weapon;
    };
    /// A bridge over a gap, with the strip before the gap where the hero pays.
    struct Bridge {
        engine::ObjectId id;
        /// The strip before the gap where the hero pays.
        BotArea contact;
        /// Centre of the deck over the gap.
        engine::Vec3 deck{0.f};
        /// The deck stands and the barrier is gone.
        bool built = false;
    };
    struct Enemy {
        engine::ObjectId id;
        engine::Vec3 position{0.f};
        /// Ground velocity measured between the last two looks. [Units: wu/s]
        engine::Vec3 velocity{0.f};
        /// Largest size the enemy has been seen at (1 for an ordinary one); hits shrink it, not its reach.
        float scale = 1.f;
        /// One of the level's bosses.
        bool boss = false;
        /// A brute: broad and slow, it shrugs off hits; the hand guns are no match for it.
        bool heavy = false;
    };
    /// Ground the hero must never stand on: a hazard strip, or the circle a spinner's bar sweeps.
    struct Hazard {
        engine::ObjectId id;
        /// The strip's footprint; for a circle, its centre.
        BotArea area;
        /// Radius of a spinner's circle; 0 for a strip. [Units: wu]
        float radius = 0.f;
    };

    /// The level on the screen (its root); none between levels. Another one means a fresh start.
    engine::Ref<engine::GameObject> level;
    /// A level and the hero are on the screen.
    bool present = false;
    /// The level has ended (a result panel shows, or the hero is down).
    bool over = false;
    /// Game time of the look. [Units: s]
    double time = 0.0;

    engine::Vec3 hero{0.f};
    /// The weapon he holds.
    BotWeapon weapon;
    /// Cubes in the column on the hero's back.
    int cubes = 0;

    std::vector<Pixel> pixels;
    std::vector<Pad> pads;
    std::vector<Bridge> bridges;
    std::vector<Enemy> enemies;
    std::vector<Hazard> hazards;
    bool hasFinish = false;
    engine::ObjectId finishId;
    BotArea finish;
    /// Bridges standing; it changes when the walkable ground grows.
    int builtBridges = 0;

    /// The joystick ring is on the screen (a finger is down).
    bool ringShown = false;
    /// Centre of the ring on the screen. [Units: px]
    engine::Vec2 ringCentre{0.f};
    /// Radius of the ring on the screen; a finger this far from the centre gives full speed. [Units: px]
    float ringRadius = 0.f;

    /// A result panel shows, with its play button.
    bool playButtonShown = false;
    /// Middle of that play button on the screen. [Units: px]
    engine::Vec2 playButton{0.f};

    /// Empties every list, keeping their storage.
    void Clear();
};
