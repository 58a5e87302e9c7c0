#pragma once
// A generated level while it is laid out: a corridor along +Z, walled on both sides, made of lands
// (pieces of ground) joined by bridges over gaps. Sections (LevelSections) place what they hold at the
// cursor and move it on; the sketch names every element, keeps the ground under it, and remembers
// where the last strip before a gap and the last enemies stand, so that later enemies keep clear of
// both. Every position is a multiple of a quarter unit: it is written exactly and reads back the same.
#include <string>
#include <utility>
#include <vector>

#include "content/levels/LevelDescription.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelProp.h"
#include "engine/Math.h"
#include "game/level/Hero.h"

class LevelSketch {
public:
    /// Length of every gap, which a bridge's deck spans. [Units: wu]
    static constexpr float GapLength = 4.f;
    /// Colours of one level: its grounds take turns, its walls and bends have one each.
    struct Palette {
        std::vector<engine::Color> grounds;
        engine::Color walls;
        engine::Color bends;
        engine::Color pixels;
    };

    /// A corridor `width` wide (even, 10 to 14), the hero at its start with `pixelRate` pixels a cube.
    LevelSketch(int width, int pixelRate, Palette palette);

    /// Where the next section begins. [Units: wu]
    float z() const { return z_; }
    void Advance(float by) { z_ += by; }
    float halfWidth() const { return width_ / 2.f; }
    int pixelRate() const { return pixelRate_; }
    /// Sections laid out mirrored place everything at -x.
    void Mirror(bool mirrored) { mirrored_ = mirrored; }
    float X(float x) const { return mirrored_ ? -x : x; }
    /// Centre and width of the land the cursor is on.
    float landX() const { return landX_; }
    float landWidth() const { return landWidth_; }

    /// A pile of at least `pixels` loose pixels, `columns` wide at most, its first row at `z`, centred on
    /// `x` (mirrored); the z of its last row.
    float Pile(int pixels, int columns, float x, float z);
    /// A weapon pad; `x` is mirrored.
    void Pad(Hero::WeaponType weapon, int price, float x, float z);
    /// An ordinary enemy or a boss; `x` is mirrored.
    void Enemy(LevelEnemy enemy, bool boss);
    /// A solid prop standing on the ground; `x` is mirrored.
    void Prop(LevelProp::Model model, float x, float z, float spin);
    /// A wall inside the corridor (a bend); `x` is mirrored.
    void Wall(float x, float z, engine::Vec3 size, engine::Color color, std::string prefix);
    /// Ends the land the cursor is on at `edge`, with the strip before the gap across it and a bridge
    /// whose deck is `deckWidth` wide at `deckX` (mirrored); the next land is `nextWidth` wide at
    /// `nextX` (mirrored) and begins GapLength further on, where the cursor goes.
    void Gap(float edge, float deckX, float deckWidth, float nextX, float nextWidth);

    /// Where the last strip before a gap lies, and the last enemy stands; far behind the start when none.
    float lastStrip() const { return lastStrip_; }
    float lastEnemy() const { return lastEnemy_; }
    const Palette& palette() const { return palette_; }

    /// The whole level: the last land ends `tail` past the cursor, with the finish before its end.
    LevelDescription Finish(std::string name, float tail);

private:
    std::string Next(const std::string& prefix);
    void CloseLand(float edge);

    LevelDescription level_;
    int width_;
    int pixelRate_;
    Palette palette_;
    float z_ = 0.f;
    bool mirrored_ = false;
    float landStart_ = 0.f;
    float landX_ = 0.f;
    float landWidth_;
    int lands_ = 0;
    float lastStrip_ = -1000.f;
    float lastEnemy_ = -1000.f;
    /// How many elements of each id prefix were named, in prefix order.
    std::vector<std::pair<std::string, int>> counts_;
};
