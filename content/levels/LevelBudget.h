#pragma once
// Walks a level the way the hero meets it, counting pixels: from the ground he starts on, over ground
// that touches, and over bridges as he pays for them, until the finish. At each step he picks up every
// loose pixel and every enemy's drop on the ground he can reach, pays the pads there that he can
// afford (keeping a cube for the next gap while the finish is still cut off), and builds the bridge
// with the most pixels behind it. A bridge he cannot pay for when nothing else is left, and a pad he
// never holds enough for, are warned about, with the pixels he held.
#include <string>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelProblem.h"
#include "engine/Math.h"

class LevelBudget {
public:
    /// Ground, on its own or a bridge's deck, closer than this to another counts as joined. [Units: wu]
    static constexpr float Joined = 0.3f;
    /// Highest step between two joined areas: what the hero climbs (the bake's agentMaxClimb). [Units: wu]
    static float Step();

    /// A piece of ground of the element at `element` (its path).
    void Ground(const LevelBox& box, std::string element);
    /// The deck of a bridge; `built`: it stands from the start and takes no payment.
    void Deck(const LevelBox& box, std::string element, bool built);
    /// Pixels the hero gets at `point`.
    void Loot(engine::Vec3 point, int pixels) { loot_.push_back({point, pixels}); }
    /// A weapon pad at `point` that takes `cubes` (at least one).
    void Pad(engine::Vec3 point, int cubes, std::string element);

    /// The warnings of a walk from `hero` to `finish` at `pixelRate` pixels a cube, each on the path of
    /// the element it concerns.
    void Walk(engine::Vec3 hero, engine::Vec3 finish, int pixelRate, std::vector<LevelProblem>& warnings) const;

private:
    /// A piece of ground or a deck.
    struct Area {
        LevelBox box;
        std::string element;
        bool deck = false;
        bool built = false;
    };
    struct Pixels {
        engine::Vec3 point;
        int count = 0;
    };
    struct PadPrice {
        engine::Vec3 point;
        int cubes = 1;
        std::string element;
    };
    /// The walk's state.
    struct Walker;

    /// The area under `point`, grounds first; -1 over none.
    int AreaOf(engine::Vec3 point) const;
    bool Touch(const Area& a, const Area& b) const;

    std::vector<Area> areas_;
    std::vector<Pixels> loot_;
    std::vector<PadPrice> pads_;
};
