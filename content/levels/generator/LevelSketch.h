#pragma once
// A generated level while it is laid out: a way along +Z made of lands (pieces of ground, each with its
// own centre and width, walled along its own edges) that either touch (the way widens into an arena or
// narrows again) or are joined by bridges over gaps. Sections (LevelSections) place what they hold at
// the cursor, relative to the middle of the land the cursor is on, and move it on; the sketch names
// every element, walls each land where it stands (never over the water), and remembers where the last
// strip before a gap and the last enemies stand, so that later enemies keep clear of both.
//
// It also keeps the level's pixel account: the pixels laid so far less those its payments take, so
// that every pile before a payment holds only what is still missing (and, once, the level's margin).
// Every position is a multiple of a quarter unit: it is written exactly and reads back the same.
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
    /// Thickness of the walls along a land's edges, which stand on its ground. [Units: wu]
    static constexpr float WallThickness = 0.5f;
    /// Where the hero starts, and the ground kept clear round him. [Units: wu]
    static constexpr float HeroZ = 2.f;
    static constexpr float ClearStart = 2.5f;
    /// Colours of one level: its grounds take turns, its walls and bends have one each.
    struct Palette {
        std::vector<engine::Color> grounds;
        engine::Color walls;
        engine::Color bends;
        engine::Color pixels;
    };

    /// The first land `width` wide between its walls (even, 10 to 14), the hero at its start with
    /// `pixelRate` pixels a cube; the first pile before a payment also brings `margin` pixels, and the
    /// piles that pay for nothing (Decor) hold `decor` pixels at most, all told.
    LevelSketch(int width, int pixelRate, int margin, int decor, Palette palette);

    /// Where the next section begins. [Units: wu]
    float z() const { return z_; }
    void Advance(float by) { z_ += by; }
    /// Half the walkable width of the land the cursor is on (between its walls). [Units: wu]
    float halfWidth() const { return landWidth_ / 2.f - WallThickness; }
    int pixelRate() const { return pixelRate_; }
    /// Sections laid out mirrored place everything at -x.
    void Mirror(bool mirrored) { mirrored_ = mirrored; }
    /// The world x of `x` across the land the cursor is on (mirrored).
    float X(float x) const { return landX_ + (mirrored_ ? -x : x); }
    /// The x (as for X) that lies at world `worldX`.
    float Relative(float worldX) const { return mirrored_ ? landX_ - worldX : worldX - landX_; }
    /// World centre of the land the cursor is on.
    float landX() const { return landX_; }

    /// Pixels held if the hero picked up every pixel laid so far and made every payment.
    int held() const { return held_; }
    /// A pile holding what a payment of `cubes` still needs (with `keep` cubes left over afterwards):
    /// what the pixels held lack, and the margin once; `columns` wide at most, its first row at `z`,
    /// centred on `x`. The payment is then booked. The z of its last row, or `z` - 1 when nothing was
    /// missing (no pile).
    float Afford(int cubes, int keep, int columns, float x, float z);
    /// Up to `wanted` pixels of the level's allowance for piles that pay for nothing, taken from it.
    int Decor(int wanted);
    /// Up to `wanted` pixels for the opening's pile: the allowance for piles that pay for nothing first,
    /// and what it lacks as pixels laid ahead for the first payment (a bridge at least, with the margin),
    /// so that the opening never shrinks to a pixel or two and the level's total stays the same.
    int OpeningShare(int wanted);
    /// A pile of `pixels` loose pixels (none below 1), as Afford lays it: the z of its last row.
    float Pile(int pixels, int columns, float x, float z);
    /// A weapon pad; `x` as for X.
    void Pad(Hero::WeaponType weapon, int price, float x, float z);
    /// An enemy of the record type `R` (LevelEnemy, LevelRunner, LevelBrute, LevelBoss) named `prefix`N;
    /// its x as for X.
    template <class R>
    void Enemy(R enemy, const std::string& prefix) {
        enemy.position.x = X(enemy.position.x);
        enemy.id = Next(prefix);
        lastEnemy_ = std::max(lastEnemy_, enemy.position.z);
        level_.elements.Of<R>().push_back(std::move(enemy));
    }
    /// A solid prop standing on the ground; `x` as for X.
    void Prop(LevelProp::Model model, float x, float z, float spin);
    /// A wall inside the land (a bend, a divider); `x` as for X.
    void Wall(float x, float z, engine::Vec3 size, engine::Color color, std::string prefix);
    /// A hazard strip centred at `x` (as for X), `z`.
    void Hazard(float x, float z, float width, float length);
    /// A spinner with its post at `x` (as for X), `z`.
    void Spinner(float x, float z, float length, float speed, float yaw);

    /// Ends the land the cursor is on at `edge`, with the strip before the gap across it and a bridge
    /// whose deck is `deckWidth` wide at `deckX`; the next land is `nextWidth` wide between its walls
    /// at `nextX` (both x as for X) and begins GapLength further on, where the cursor goes. The bridge's
    /// payment is booked.
    void Gap(float edge, float deckX, float deckWidth, float nextX, float nextWidth);
    /// Ends the land the cursor is on here and goes on with a land `width` wide between its walls at
    /// `x` (as for X) that touches it: the way widens or narrows, walls closing the step on each side.
    void Reshape(float x, float width);

    /// Where the last strip before a gap lies, and the last enemy stands; far behind the start when none.
    float lastStrip() const { return lastStrip_; }
    float lastEnemy() const { return lastEnemy_; }
    const Palette& palette() const { return palette_; }

    /// The whole level: the last land ends `tail` past the cursor, with the finish before its end.
    LevelDescription Finish(std::string name, float tail);

private:
    /// One piece of ground as laid: its centre and width with its walls, where it starts and ends, and
    /// whether it touches the land before it.
    struct Land {
        float x;
        float width;
        float start;
        float end;
        bool touches;
    };

    std::string Next(const std::string& prefix);
    void CloseLand(float edge);
    /// The walls along every land's edges, and across the steps where touching lands differ in width.
    void WallLands();
    void EdgeWall(float x, float z, engine::Vec3 size);

    LevelDescription level_;
    int pixelRate_;
    int margin_;
    int decor_;
    Palette palette_;
    float z_ = 0.f;
    bool mirrored_ = false;
    float landStart_ = 0.f;
    float landX_ = 0.f;
    /// Width of the land the cursor is on, walls included.
    float landWidth_;
    bool landTouches_ = false;
    std::vector<Land> lands_;
    int held_ = 0;
    bool marginGiven_ = false;
    float lastStrip_ = -1000.f;
    float lastEnemy_ = -1000.f;
    /// How many elements of each id prefix were named, in prefix order.
    std::vector<std::pair<std::string, int>> counts_;
};
