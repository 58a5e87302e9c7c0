#pragma once
// The sections a generated level is a chain of, each laid out at the sketch's cursor, which it moves
// past itself. Each plays one beat of the level (LevelGenerator::Plan): collect (the opening, runs),
// spend (pads, gaps), fight (waves of grunts, packs of runners, brutes, arenas where a wave closes in
// from the sides), a twist (switchbacks, hazard strips, a fork with a short way past a spinner and a
// long safe one, offset islands), a breather, a boss. Every section that asks for a payment brings the
// pile that the pixels held still lack (LevelSketch::Afford); enemies stand clear of the strips before
// gaps and of the wave before them. docs/levels.md lists the sections and their numbers.
#include <string_view>

#include "content/levels/LevelEnemy.h"
#include "content/levels/generator/LevelCurve.h"
#include "content/levels/generator/LevelRandom.h"
#include "content/levels/generator/LevelSketch.h"
#include "game/level/Hero.h"

class LevelSections {
public:
    enum class Kind {
        Opening,
        Run,
        Breather,
        Pad,
        Gap,
        Wave,
        Pack,
        Brutes,
        Arena,
        Winding,
        Hazards,
        Fork,
        Island,
        Boss
    };
    /// The beat a section plays.
    enum class Beat { Collect, Spend, Fight, Twist, Breather, Boss };

    /// What a section needs to know of the rest of the level.
    struct Context {
        /// A bridge comes later: a pad keeps a cube for it.
        bool gapAhead = false;
        /// The level's number: the opening takes its distance from the start from it, so that levels
        /// open alike only when every other choice of the seed agrees too.
        int number = 0;
    };

    /// The section's word in a generated level's name ("waves").
    static std::string_view Name(Kind kind);
    static Beat BeatOf(Kind kind);
    /// Cubes the section's payments take at `curve`'s prices (a pad's price, one a bridge).
    static int Cubes(Kind kind, const LevelCurve& curve);
    /// Lays out one section of `kind`, mirrored when `mirrored`.
    static void Lay(Kind kind, LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, bool mirrored,
                    Context context);

    /// `bossAttackedScaled` for an enemy of `scale` and `health`: the smallest shrink per hit that keeps
    /// it at 0.8 of an ordinary enemy's size or more after its last surviving hit, so bullets still hit.
    static float ShrinkFor(float scale, int health);

private:
    static void Opening(LevelSketch& sketch, LevelRandom& random, int number);
    static void Run(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Breather(LevelSketch& sketch, LevelRandom& random);
    static void Pad(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, Context context);
    static void Gap(LevelSketch& sketch, LevelRandom& random);
    static void Wave(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Pack(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Brutes(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Arena(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Winding(LevelSketch& sketch, LevelRandom& random);
    static void Hazards(LevelSketch& sketch, LevelRandom& random);
    static void Fork(LevelSketch& sketch, LevelRandom& random);
    static void Island(LevelSketch& sketch, LevelRandom& random);
    static void Boss(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, Context context);
    /// Props against both walls between `from` and `to`.
    static void Dress(LevelSketch& sketch, LevelRandom& random, float from, float to, int props);
    /// A pad of `weapon` with the pile it still needs before it; the z of the pad.
    static float PadWithPile(LevelSketch& sketch, Hero::WeaponType weapon, int price, int keep);
    static LevelEnemy Grunt(const LevelCurve& curve, float x, float z);
    /// Where enemies waking within `wake` may stand from: past the cursor by `lead`, and clear of the
    /// last strip and wave.
    static float ClearZ(const LevelSketch& sketch, float lead, float wake);
};
