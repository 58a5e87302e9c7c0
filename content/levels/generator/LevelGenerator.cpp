/*
 * Builds a level in two passes over separate random streams. Plan draws the list of section kinds;
 * Generate calls it, then draws width, palette, mirroring and each section's details while laying
 * the plan onto a sketch, which Finish turns into the description. Both passes depend only on
 * number, seed and variant, so the order and count of draws are part of the result: LevelCache
 * regenerates levels and rejects entries whose bytes differ.
 */
#include "content/levels/generator/LevelGenerator.h"

#include <algorithm>
#include <array>

#include "content/levels/LevelColor.h"
#include "content/levels/generator/LevelCurve.h"
#include "content/levels/generator/LevelRandom.h"
#include "content/levels/generator/LevelSketch.h"

using Kind = LevelSections::Kind;

namespace {

/// Pixels one cube of the hero's stack stands for in every generated level.
constexpr int PixelRate = 5;
/// Length of the last land after the last section; the finish stands two units before its end.
constexpr float FinishTail = 8.f;

constexpr std::array<std::array<int, 2>, 5> GroundColours{
    {{0x7fb069, 0x6a994e}, {0xa3b18a, 0x588157}, {0xe9c46a, 0xd4a373}, {0x90a955, 0x4f772d}, {0xb5c99a, 0x718355}}};
constexpr std::array<int, 4> WallColours{0x8d99ae, 0x6d6875, 0x5c677d, 0x9a8c98};
constexpr std::array<int, 3> PixelColours{0xffc93c, 0x3ec1d3, 0xff8fab};

// Mixes in number and variant one after the other, so that neighbouring levels and variants get
// unrelated streams.
LevelRandom RandomFor(int number, int seed, int variant) {
    return LevelRandom(
        LevelRandom::Mix(LevelRandom::Mix(static_cast<std::uint64_t>(seed), static_cast<std::uint64_t>(number)),
                         static_cast<std::uint64_t>(variant)));
}

/// A middle section drawn with the curve's weights: islands only once the first levels have passed.
Kind DrawSection(const LevelCurve& curve, LevelRandom& random) {
    struct Weight {
        Kind kind;
        int weight;
    };
    const std::array<Weight, 6> weights{{{Kind::Run, 2},
                                         {Kind::Gap, 3},
                                         {Kind::Wave, 3 + curve.step / 10},
                                         {Kind::Winding, 2},
                                         {Kind::Island, curve.step >= 3 ? 2 : 0},
                                         {Kind::Pad, 1}}};
    int total = 0;
    for (const Weight& w : weights) total += w.weight;
    // The pick walks down the table. At step 0 the weights are 2, 3, 3, 2, 0, 1, total 11; a pick
    // of 6 becomes 4 after Run and 1 after Gap, which is below 3, so Wave. A weight of 0 can never
    // match.
    int pick = random.Below(total);
    for (const Weight& w : weights) {
        if (pick < w.weight) return w.kind;
        pick -= w.weight;
    }
    return Kind::Run;
}

// The draws run in a fixed order: grounds, walls, bends, pixels. Reordering them recolours every
// level.
LevelSketch::Palette PaletteFor(LevelRandom& random) {
    LevelSketch::Palette palette;
    for (int colour : GroundColours[static_cast<std::size_t>(random.Below(GroundColours.size()))])
        palette.grounds.push_back(LevelColor::Rgb(colour));
    palette.walls = LevelColor::Rgb(WallColours[static_cast<std::size_t>(random.Below(WallColours.size()))]);
    palette.bends = LevelColor::Rgb(WallColours[static_cast<std::size_t>(random.Below(WallColours.size()))]);
    palette.pixels = LevelColor::Rgb(PixelColours[static_cast<std::size_t>(random.Below(PixelColours.size()))]);
    return palette;
}

std::string NameOf(int number, const std::vector<Kind>& plan) {
    std::vector<Kind> seen;
    std::string name = "Generated level " + std::to_string(number) + ":";
    for (Kind kind : plan) {
        // Each kind is named once, at its first appearance; runs are mentioned only when the plan
        // holds nothing else.
        if (kind == Kind::Run || std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
        name += (seen.empty() ? " " : ", ") + std::string(LevelSections::Name(kind));
        seen.push_back(kind);
    }
    return seen.empty() ? name + " runs" : name;
}

}  // namespace

std::vector<Kind> LevelGenerator::Plan(int number, int seed, int variant) {
    const LevelCurve curve = LevelCurve::For(number, variant);
    LevelRandom random = RandomFor(number, seed, variant);
    // This discarded draw shifts all later ones; removing it would change the plans of existing
    // levels.
    random.Next();
    // The opening pad counts towards curve.sections, hence the loop from 1; a boss comes on top of
    // that count.
    std::vector<Kind> plan{Kind::Pad};
    for (int i = 1; i < curve.sections; ++i) plan.push_back(DrawSection(curve, random));
    if (random.Chance(curve.bossChance)) plan.push_back(Kind::Boss);
    return plan;
}

LevelDescription LevelGenerator::Generate(int number, int seed, int variant) {
    const LevelCurve curve = LevelCurve::For(number, variant);
    const std::vector<Kind> plan = Plan(number, seed, variant);
    // A stream of its own keeps the layout independent of how many draws the plan used.
    LevelRandom random = RandomFor(number, seed, variant + 1000);
    // Widths are 12 or 14 up to step 20, then 10, 12 or 14.
    const int width = curve.step > 20 ? 10 + 2 * random.Below(3) : 12 + 2 * random.Below(2);
    LevelSketch sketch(width, PixelRate, PaletteFor(random));
    // This opening run is not in the plan, so neither Plan's result nor the level's name reflects
    // it.
    LevelSections::Lay(Kind::Run, sketch, curve, random, false);
    for (Kind kind : plan) LevelSections::Lay(kind, sketch, curve, random, random.Chance(50));
    LevelDescription level = sketch.Finish(NameOf(number, plan), FinishTail);
    level.seed = seed;
    level.variant = variant;
    return level;
}

float LevelGenerator::Length(const LevelDescription& level) { return level.finish.position.z - level.hero.position.z; }
