#pragma once
// Makes level `number` of the endless campaign from a seed: the same number, seed and variant give
// the same level, and the same file bytes, on every machine and build (its own LevelRandom, whole
// numbers and quarter units, no unordered containers). A level is a corridor that starts with a run
// of pixels and a weapon pad, then a chain of sections drawn by the curve (LevelCurve) and the seed,
// maybe a boss with the pad that beats it, and the finish. Colours, props, the corridor's width and
// which sections are mirrored vary with the seed too. The level is not proven yet: LevelForge checks
// it and lets the bot play it.
#include <string>
#include <vector>

#include "content/levels/LevelDescription.h"
#include "content/levels/generator/LevelSections.h"

class LevelGenerator {
public:
    /// The seed of the campaign, and of `levels generate` without --seed.
    static constexpr int DefaultSeed = 1;

    /// Level `number` (13 or more) from `seed` in its `variant`, with its seed and variant written in.
    static LevelDescription Generate(int number, int seed, int variant);
    /// The sections of that level in order, start and finish left out.
    static std::vector<LevelSections::Kind> Plan(int number, int seed, int variant);
    /// How long the level is from the hero's start to the finish. [Units: wu]
    static float Length(const LevelDescription& level);
};
