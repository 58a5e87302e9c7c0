#pragma once
// The sections a generated level is a chain of, each laid out at the sketch's cursor, which it moves
// past itself. Every section that asks for a payment (a pad, a gap, the bridges to an island) brings
// its own pile first, holding what the payment takes, a cube for the next gap where the bot keeps one,
// and the curve's margin; enemies stand clear of the strips before gaps and of the wave before them.
// docs/levels.md lists the sections and their numbers.
#include <string_view>

#include "content/levels/LevelEnemy.h"
#include "content/levels/generator/LevelCurve.h"
#include "content/levels/generator/LevelRandom.h"
#include "content/levels/generator/LevelSketch.h"
#include "game/level/Hero.h"

class LevelSections {
public:
    enum class Kind { Run, Pad, Gap, Wave, Winding, Island, Boss };

    /// The section's word in a generated level's name ("waves").
    static std::string_view Name(Kind kind);
    /// Lays out one section of `kind`, mirrored when `mirrored`.
    static void Lay(Kind kind, LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, bool mirrored);

    /// Pixels a pile holds before a payment of `cubes`: one more than the cubes take, and the margin.
    static int Supply(const LevelSketch& sketch, const LevelCurve& curve, int cubes);
    /// `bossAttackedScaled` for an enemy of `scale` and `health`: the smallest shrink per hit that keeps
    /// it at 0.8 of an ordinary enemy's size or more after its last surviving hit, so bullets still hit.
    static float ShrinkFor(float scale, int health);

private:
    static void Run(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Pad(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Gap(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Wave(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Winding(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Island(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    static void Boss(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random);
    /// A pad of `weapon` with its pile before it; the z of the pad.
    static float PadWithPile(LevelSketch& sketch, const LevelCurve& curve, Hero::WeaponType weapon, int price);
    static LevelEnemy Grunt(const LevelCurve& curve, float x, float z);
    /// Where enemies may stand from: past the cursor by `lead`, and clear of the last strip and wave.
    static float ClearZ(const LevelSketch& sketch, float lead, float wake);
};
