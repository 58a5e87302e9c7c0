#include "content/levels/generator/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "content/levels/LevelColor.h"
#include "content/levels/LevelContrast.h"
#include "content/levels/generator/LevelCurve.h"
#include "content/levels/generator/LevelRandom.h"
#include "content/levels/generator/LevelSketch.h"

using Kind = LevelSections::Kind;

namespace {

/// Pixels one cube of the hero's stack stands for in a generated level, and the fewest: a level whose
/// payments would want more pixels than MostPixels (a pad and a tank for a boss) counts fewer a cube.
constexpr int PixelRate = 5;
constexpr int FewestPixelRate = 3;
/// Length of the last land after the last section; the finish stands two units before its end.
constexpr float FinishTail = 8.f;

/// Grounds in pairs that take turns, walls, and pixel colours. A level's pixels are drawn only from
/// the colours that stand out from both of its grounds (LevelContrast), so a pixel is never lost on the
/// ground it lies on.
constexpr std::array<std::array<std::uint32_t, 2>, 7> GroundColours{{{0x7fb069, 0x6a994e},
                                                                     {0xa3b18a, 0x588157},
                                                                     {0xe9c46a, 0xd4a373},
                                                                     {0x90a955, 0x4f772d},
                                                                     {0xb5c99a, 0x718355},
                                                                     {0x8d7b68, 0xa4907c},
                                                                     {0x6b9080, 0xa4c3b2}}};
constexpr std::array<std::uint32_t, 4> WallColours{0x8d99ae, 0x6d6875, 0x5c677d, 0x9a8c98};
constexpr std::array<std::uint32_t, 5> PixelColours{0xffc93c, 0x3ec1d3, 0xff8fab, 0xf15bb5, 0xffffff};

// Mixes in number and variant one after the other, so that neighbouring levels and variants get
// unrelated streams.
LevelRandom RandomFor(int number, int seed, int variant) {
    return LevelRandom(
        LevelRandom::Mix(LevelRandom::Mix(static_cast<std::uint64_t>(seed), static_cast<std::uint64_t>(number)),
                         static_cast<std::uint64_t>(variant)));
}

struct Weight {
    Kind kind;
    int weight;
};

Kind Draw(std::span<const Weight> weights, LevelRandom& random) {
    int total = 0;
    for (const Weight& w : weights) total += w.weight;
    int pick = random.Below(std::max(1, total));
    for (const Weight& w : weights) {
        if (pick < w.weight) return w.kind;
        pick -= w.weight;
    }
    return weights.front().kind;
}

/// A fight: grunts and runner packs from the start, brutes and arenas once the first levels are past.
Kind DrawFight(const LevelCurve& curve, LevelRandom& random) {
    const std::array<Weight, 4> weights{{{Kind::Wave, 3},
                                         {Kind::Pack, 3},
                                         {Kind::Brutes, curve.step >= 2 ? 2 + curve.step / 20 : 0},
                                         {Kind::Arena, curve.step >= 4 ? 2 : 0}}};
    return Draw(weights, random);
}

/// What follows a fight: a payment, a twist of the way, or a breather.
Kind DrawTwist(const LevelCurve& curve, LevelRandom& random) {
    const std::array<Weight, 7> weights{{{Kind::Gap, 3},
                                         {Kind::Winding, 2},
                                         {Kind::Hazards, curve.step >= 1 ? 3 : 0},
                                         {Kind::Fork, curve.step >= 3 ? 2 : 0},
                                         {Kind::Island, curve.step >= 3 ? 2 : 0},
                                         {Kind::Breather, 2},
                                         {Kind::Run, 1}}};
    return Draw(weights, random);
}

LevelSketch::Palette PaletteFor(LevelRandom& random) {
    LevelSketch::Palette palette;
    for (std::uint32_t colour : GroundColours[static_cast<std::size_t>(random.Below(GroundColours.size()))])
        palette.grounds.push_back(LevelColor::Rgb(colour));
    palette.walls = LevelColor::Rgb(WallColours[static_cast<std::size_t>(random.Below(WallColours.size()))]);
    palette.bends = LevelColor::Rgb(WallColours[static_cast<std::size_t>(random.Below(WallColours.size()))]);
    std::vector<engine::Color> standing;
    for (std::uint32_t colour : PixelColours) {
        const engine::Color pixel = LevelColor::Rgb(colour);
        const bool seen = std::all_of(palette.grounds.begin(), palette.grounds.end(), [&](engine::Color ground) {
            return LevelContrast::Difference(pixel, ground) >= LevelGenerator::PixelContrast;
        });
        if (seen) standing.push_back(pixel);
    }
    palette.pixels = standing[static_cast<std::size_t>(random.Below(static_cast<int>(standing.size())))];
    return palette;
}

std::string NameOf(int number, const std::vector<Kind>& plan) {
    std::vector<std::string_view> seen;
    std::string name = "Generated level " + std::to_string(number) + ":";
    for (Kind kind : plan) {
        const std::string_view word = LevelSections::Name(kind);
        if (kind == Kind::Opening || kind == Kind::Run || std::find(seen.begin(), seen.end(), word) != seen.end())
            continue;
        name += (seen.empty() ? " " : ", ") + std::string(word);
        seen.push_back(word);
    }
    return seen.empty() ? name + " runs" : name;
}

int CubesOf(const std::vector<Kind>& plan, const LevelCurve& curve) {
    int cubes = 0;
    for (Kind kind : plan) cubes += LevelSections::Cubes(kind, curve);
    return cubes;
}

/// The most pixels a cube may stand for so that payments of `cubes`, the pixel past the last cube and
/// a pixel of margin fit within MostPixels.
int PixelRateFor(int cubes) {
    return std::clamp((LevelGenerator::MostPixels - 2) / std::max(1, cubes), FewestPixelRate, PixelRate);
}

}  // namespace

// The beats of a level: the opening (collect), then for each fight of the curve the fight and what
// follows it (a payment, a twist or a breather), the level's one pad just before the first fight that
// needs it, maybe a boss with its own pad. Every level has a bridge to pay, and its payments together
// stay within MostCubes, so that its pixels stay within what the hand-built levels hold.
std::vector<Kind> LevelGenerator::Plan(int number, int seed, int variant) {
    const LevelCurve curve = LevelCurve::For(number, variant);
    LevelRandom random = RandomFor(number, seed, variant);
    random.Next();
    std::vector<Kind> plan{Kind::Opening};
    // The hand guns do for the first fight of an easy level; brutes and arenas want the pad first.
    const int padBefore = curve.step % 2 == 0 && random.Chance(50) ? 1 : 0;
    bool padded = false;
    for (int fight = 0; fight < curve.fights; ++fight) {
        const Kind kind = DrawFight(curve, random);
        if (!padded && (fight >= padBefore || kind == Kind::Brutes || kind == Kind::Arena)) {
            plan.push_back(Kind::Pad);
            padded = true;
        }
        plan.push_back(kind);
        plan.push_back(DrawTwist(curve, random));
    }
    if (!padded) plan.insert(plan.end() - 2, Kind::Pad);
    if (random.Chance(curve.bossChance)) plan.push_back(Kind::Boss);
    // Payments beyond the level's share become switchbacks, last first; and one bridge there must be.
    for (auto it = plan.rbegin(); it != plan.rend() && CubesOf(plan, curve) > MostCubes; ++it)
        if (*it == Kind::Island || *it == Kind::Gap) *it = Kind::Winding;
    const bool bridged =
        std::any_of(plan.begin(), plan.end(), [](Kind k) { return k == Kind::Gap || k == Kind::Island; });
    if (!bridged) {
        auto twist = std::find_if(plan.begin() + 1, plan.end(), [](Kind k) {
            const auto beat = LevelSections::BeatOf(k);
            return beat == LevelSections::Beat::Twist || beat == LevelSections::Beat::Breather || k == Kind::Run;
        });
        if (twist != plan.end())
            *twist = Kind::Gap;
        else
            plan.insert(plan.begin() + 1, Kind::Gap);
    }
    return plan;
}

LevelDescription LevelGenerator::Generate(int number, int seed, int variant) {
    const LevelCurve curve = LevelCurve::For(number, variant);
    const std::vector<Kind> plan = Plan(number, seed, variant);
    LevelRandom random = RandomFor(number, seed, variant + 1000);
    const int width = curve.step > 20 ? 10 + 2 * random.Below(3) : 12 + 2 * random.Below(2);
    // What the payments take, a pixel more (a cube shows once the pixels go past it), the margin, and
    // what is left of the most a level holds for the piles that pay for nothing.
    const int cubes = CubesOf(plan, curve);
    const int rate = PixelRateFor(cubes);
    const int need = cubes * rate + 1;
    const int margin = std::clamp(MostPixels - need, 0, curve.margin);
    LevelSketch sketch(width, rate, margin, std::max(0, MostPixels - need - margin), PaletteFor(random));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        LevelSections::Context context;
        context.number = number;
        context.gapAhead = std::any_of(plan.begin() + static_cast<std::ptrdiff_t>(i) + 1, plan.end(),
                                       [](Kind k) { return k == Kind::Gap || k == Kind::Island; });
        LevelSections::Lay(plan[i], sketch, curve, random, plan[i] != Kind::Opening && random.Chance(50), context);
    }
    LevelDescription level = sketch.Finish(NameOf(number, plan), FinishTail);
    level.seed = seed;
    level.variant = variant;
    return level;
}

float LevelGenerator::Length(const LevelDescription& level) { return level.finish.position.z - level.hero.position.z; }
