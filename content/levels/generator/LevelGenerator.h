#pragma once
// Makes level `number` of the endless campaign from a seed: the same number, seed and variant give
// the same level, and the same file bytes, on every machine and build (its own LevelRandom, whole
// numbers and quarter units, no unordered containers). A level is a chain of beats (Plan): an opening to
// collect in, fights each followed by a payment, a twist of the way or a breather, the level's weapon
// pad just before the fight it is for, maybe a boss with the pad that beats it, and the finish; how
// many fights and how hard comes from the curve (LevelCurve), which of each from the seed. Colours,
// props, the way's width, how its lands lie and which sections are mirrored vary with the seed too. The level is not
// proven yet: LevelForge checks it and lets the bot play it.
#include <string>
#include <vector>

#include "content/levels/LevelDescription.h"
#include "content/levels/generator/LevelSections.h"

class LevelGenerator {
public:
    /// The seed of the campaign, and of `levels generate` without --seed.
    static constexpr int DefaultSeed = 1;
    /// The most cubes a level's payments take together (its pad, its bridges, its boss's pad) before its
    /// bridges give way to switchbacks; a pad and a tank for a boss may still take more, and then a cube
    /// counts fewer pixels, so that the pixels stay within MostPixels.
    static constexpr int MostCubes = 7;
    /// The most pixels a generated level lays on its ground: as many as the richest hand-built level.
    static constexpr int MostPixels = 41;
    /// The least colour difference between a level's pixels and each of its grounds (LevelContrast);
    /// above the checker's warning, for a margin.
    static constexpr float PixelContrast = 36.f;

    /// Level `number` (13 or more) from `seed` in its `variant`, with its seed and variant written in.
    static LevelDescription Generate(int number, int seed, int variant);
    /// The sections of that level in order, start and finish left out.
    static std::vector<LevelSections::Kind> Plan(int number, int seed, int variant);
    /// How long the level is from the hero's start to the finish. [Units: wu]
    static float Length(const LevelDescription& level);
};
