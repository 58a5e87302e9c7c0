#include "content/levels/generator/LevelSections.h"

#include <algorithm>
#include <array>

#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBrute.h"
#include "content/levels/LevelRunner.h"

using engine::Vec3;
using Weapon = Hero::WeaponType;

namespace {

/// Columns of a pile: a row the hero sweeps in one pass.
constexpr int PileColumns = 4;
/// An enemy wakes within its `distanceToActive`; enemies stand this much farther from a strip, so that
/// none waits at the far edge of a gap. [Units: wu]
constexpr float StripClearance = 2.f;
/// A wave wakes only once the one before it is this far behind its last enemy, beyond its wake-up
/// distance. [Units: wu]
constexpr float WaveSpacing = 6.f;
/// Width of an island and of the narrow decks to it. [Units: wu]
constexpr float IslandWidth = 6.f;
constexpr float NarrowDeck = 3.f;
/// The most the ways' middles stray from the start's: the camera looks ahead, not aside. [Units: wu]
constexpr float Stray = 3.f;
/// What enemies of generated levels drop: little, so that the pixels on the ground pay for most of what
/// the level sells and choosing what to buy matters.
constexpr int GruntDrop = 4;
constexpr int RunnerDrop = 2;
constexpr int BruteDrop = 8;
constexpr int BossDrop = 10;
/// Width of the way left open past a bend, a hazard strip, a brute. [Units: wu]
constexpr float WayPast = 4.f;

/// Shrink factors a hit may take, as exact literals, with the same in thousandths for the search.
struct Shrink {
    int milli;
    float factor;
};
constexpr std::array<Shrink, 12> Shrinks{{{800, 0.8f},
                                          {850, 0.85f},
                                          {880, 0.88f},
                                          {900, 0.9f},
                                          {920, 0.92f},
                                          {930, 0.93f},
                                          {940, 0.94f},
                                          {950, 0.95f},
                                          {960, 0.96f},
                                          {970, 0.97f},
                                          {975, 0.975f},
                                          {985, 0.985f}}};

}  // namespace

std::string_view LevelSections::Name(Kind kind) {
    switch (kind) {
        case Kind::Opening:
        case Kind::Run:
            return "runs";
        case Kind::Breather:
            return "a breather";
        case Kind::Pad:
            return "pads";
        case Kind::Gap:
            return "gaps";
        case Kind::Wave:
            return "waves";
        case Kind::Pack:
            return "runner packs";
        case Kind::Brutes:
            return "brutes";
        case Kind::Arena:
            return "an arena";
        case Kind::Winding:
            return "switchbacks";
        case Kind::Hazards:
            return "burning ground";
        case Kind::Fork:
            return "a fork";
        case Kind::Island:
            return "islands";
        case Kind::Boss:
            return "a boss";
    }
    return "";
}

LevelSections::Beat LevelSections::BeatOf(Kind kind) {
    switch (kind) {
        case Kind::Opening:
        case Kind::Run:
            return Beat::Collect;
        case Kind::Breather:
            return Beat::Breather;
        case Kind::Pad:
        case Kind::Gap:
            return Beat::Spend;
        case Kind::Wave:
        case Kind::Pack:
        case Kind::Brutes:
        case Kind::Arena:
            return Beat::Fight;
        case Kind::Winding:
        case Kind::Hazards:
        case Kind::Fork:
        case Kind::Island:
            return Beat::Twist;
        case Kind::Boss:
            return Beat::Boss;
    }
    return Beat::Collect;
}

int LevelSections::Cubes(Kind kind, const LevelCurve& curve) {
    switch (kind) {
        case Kind::Pad:
            return std::max(curve.machineGunPrice, curve.rocketPrice);
        case Kind::Gap:
            return 1;
        case Kind::Island:
            return 2;
        case Kind::Boss:
            return curve.bossHealth > LevelCurve::TankBossHealth ? curve.tankPrice : curve.rocketPrice;
        default:
            return 0;
    }
}

float LevelSections::ShrinkFor(float scale, int health) {
    const int scaleMilli = static_cast<int>(scale * 1000.f + 0.5f);
    for (const Shrink& shrink : Shrinks) {
        long long size = scaleMilli;
        for (int hit = 1; hit < health; ++hit) size = size * shrink.milli / 1000;
        if (size >= 800) return shrink.factor;
    }
    return Shrinks.back().factor;
}

void LevelSections::Lay(Kind kind, LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, bool mirrored,
                        Context context) {
    sketch.Mirror(mirrored);
    switch (kind) {
        case Kind::Opening:
            Opening(sketch, random, context.number);
            break;
        case Kind::Run:
            Run(sketch, curve, random);
            break;
        case Kind::Breather:
            Breather(sketch, random);
            break;
        case Kind::Pad:
            Pad(sketch, curve, random, context);
            break;
        case Kind::Gap:
            Gap(sketch, random);
            break;
        case Kind::Wave:
            Wave(sketch, curve, random);
            break;
        case Kind::Pack:
            Pack(sketch, curve, random);
            break;
        case Kind::Brutes:
            Brutes(sketch, curve, random);
            break;
        case Kind::Arena:
            Arena(sketch, curve, random);
            break;
        case Kind::Winding:
            Winding(sketch, random);
            break;
        case Kind::Hazards:
            Hazards(sketch, random);
            break;
        case Kind::Fork:
            Fork(sketch, random);
            break;
        case Kind::Island:
            Island(sketch, random);
            break;
        case Kind::Boss:
            Boss(sketch, curve, random, context);
            break;
    }
    sketch.Mirror(false);
}

float LevelSections::ClearZ(const LevelSketch& sketch, float lead, float wake) {
    return std::max(
        {sketch.z() + lead, sketch.lastStrip() + wake + StripClearance, sketch.lastEnemy() + wake + WaveSpacing});
}

LevelEnemy LevelSections::Grunt(const LevelCurve& curve, float x, float z) {
    LevelEnemy grunt;
    grunt.position = Vec3(x, 0.f, z);
    grunt.health = curve.enemyHealth;
    grunt.distanceToActive = static_cast<float>(curve.enemyWake);
    grunt.bossAttackedScaled = ShrinkFor(1.f, curve.enemyHealth);
    grunt.speed = curve.enemySpeed;
    grunt.pixelPerEnemy = GruntDrop;
    return grunt;
}

void LevelSections::Dress(LevelSketch& sketch, LevelRandom& random, float from, float to, int props) {
    const float half = sketch.halfWidth();
    const int span = std::max(1, static_cast<int>(to - from));
    for (int i = 0; i < props; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const float z = from + static_cast<float>(random.Below(span));
        const auto model = LevelProp::Models[static_cast<std::size_t>(random.Below(LevelProp::Models.size()))].value;
        sketch.Prop(model, side * (half - 0.75f), z, 90.f * static_cast<float>(random.Below(4)));
    }
}

// The first thing the player sees: the hero on clear ground, a first pile somewhere ahead of him, props
// along the walls. Where the pile lies, how it is shaped and how far ahead vary, so that no two levels
// open alike.
void LevelSections::Opening(LevelSketch& sketch, LevelRandom& random, int number) {
    const float first = LevelSketch::HeroZ + LevelSketch::ClearStart + 0.25f * static_cast<float>(number % 12) +
                        0.5f * static_cast<float>(random.Below(3));
    const int columns = random.Between(2, 5);
    const int pixels = columns * 2;
    const float half = sketch.halfWidth();
    // Every piece a unit and a quarter from the walls.
    const int reach = static_cast<int>(2.f * (half - 1.25f - 0.5f * static_cast<float>(columns - 1)));
    const float x = 0.5f * static_cast<float>(random.Between(-reach, reach));
    const float last = std::max(first, sketch.Pile(sketch.OpeningShare(pixels), columns, x, first));
    // Props behind the start, never within reach of the hero's first step.
    const int props = random.Below(3);
    for (int i = 0; i < props; ++i) {
        const float side = (i + random.Below(2)) % 2 == 0 ? 1.f : -1.f;
        const auto model = LevelProp::Models[static_cast<std::size_t>(random.Below(LevelProp::Models.size()))].value;
        sketch.Prop(model, side * (half - 0.75f), 1.f + static_cast<float>(random.Below(2)) * 6.f + 1.f, 0.f);
    }
    sketch.Advance(last + 3.f + static_cast<float>(random.Below(4)) - sketch.z());
}

// Loose pixels and a pile, with a prop or two against the walls.
void LevelSections::Run(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const float start = sketch.z();
    const float x = static_cast<float>(random.Between(-1, 1));
    const float last =
        std::max(start + 2.f, sketch.Pile(sketch.Decor(random.Between(3, 6)), PileColumns, x, start + 2.f));
    const float length = last - start + 4.f + static_cast<float>(random.Between(0, curve.runLength));
    Dress(sketch, random, start + 2.5f, start + length - 1.f, random.Below(3));
    sketch.Advance(length);
}

// A quiet stretch after a fight: a trail of a few pixels along the middle, props, nothing to fear.
void LevelSections::Breather(LevelSketch& sketch, LevelRandom& random) {
    const float start = sketch.z();
    const float last =
        std::max(start + 4.f, sketch.Pile(sketch.Decor(3), 1, static_cast<float>(random.Between(-1, 1)), start + 2.f));
    Dress(sketch, random, start + 1.f, last + 2.f, 2);
    sketch.Advance(last - start + 4.f);
}

float LevelSections::PadWithPile(LevelSketch& sketch, Weapon weapon, int price, int keep) {
    const float start = sketch.z();
    const float last = std::max(start, sketch.Afford(price, keep, PileColumns, -1.f, start + 1.f));
    const float padZ = last + 2.5f;
    sketch.Pad(weapon, price, sketch.halfWidth() - 2.f, padZ);
    sketch.Advance(padZ - start + 3.f);
    return padZ;
}

// A machine gun or a rocket launcher, for the fight that follows, with what its price still needs.
void LevelSections::Pad(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, Context context) {
    const bool rocket = random.Chance(50);
    PadWithPile(sketch, rocket ? Weapon::Rocket : Weapon::MachineGun,
                rocket ? curve.rocketPrice : curve.machineGunPrice, context.gapAhead ? 1 : 0);
}

// A gap across the way and the bridge over it; the land beyond may lie a little to one side, the deck
// where the two overlap.
void LevelSections::Gap(LevelSketch& sketch, LevelRandom& random) {
    const float start = sketch.z();
    const float last =
        std::max(start, sketch.Afford(1, 0, PileColumns, static_cast<float>(random.Between(-1, 1)), start + 1.f));
    const float half = sketch.halfWidth();
    float shift = static_cast<float>(random.Between(-2, 2));
    if (std::fabs(sketch.X(shift)) > Stray) shift = -shift;
    const float low = std::max(-half, shift - half), high = std::min(half, shift + half);
    sketch.Gap(last + 3.f, (low + high) / 2.f, high - low, shift, 2.f * half);
}

// A wave of grunts that wake together, in rows of three.
void LevelSections::Wave(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const float first = ClearZ(sketch, 6.f, static_cast<float>(curve.enemyWake));
    const float shift = static_cast<float>(random.Between(-1, 1));
    float z = first;
    for (int i = 0; i < curve.waveSize; ++i) {
        z = first + 2.5f * static_cast<float>(i / 3);
        sketch.Enemy(Grunt(curve, shift + 2.5f * static_cast<float>(i % 3 - 1), z), "grunt");
    }
    sketch.Advance(z + 6.f - sketch.z());
}

// A pack of runners that sprints at the hero together from a bend in the way: quick, one hit each.
void LevelSections::Pack(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    constexpr float Wake = 9.f;
    const float first = ClearZ(sketch, 8.f, Wake);
    const float shift = static_cast<float>(random.Between(-1, 1));
    float z = first;
    for (int i = 0; i < curve.packSize; ++i) {
        z = first + 1.5f * static_cast<float>(i / 3);
        LevelRunner runner;
        runner.position = Vec3(shift + 1.75f * static_cast<float>(i % 3 - 1), 0.f, z);
        runner.distanceToActive = Wake;
        runner.speed = curve.runnerSpeed;
        runner.pixelPerEnemy = RunnerDrop;
        sketch.Enemy(runner, "runner");
    }
    sketch.Advance(z + 6.f - sketch.z());
}

// Brutes side by side, with the way open past them: slow, but they take many hits and keep coming.
void LevelSections::Brutes(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    constexpr float Wake = 9.f;
    const float z = ClearZ(sketch, 8.f, Wake);
    const float side = random.Chance(50) ? 1.f : -1.f;
    for (int i = 0; i < curve.brutes; ++i) {
        LevelBrute brute;
        brute.position = Vec3(side * (i == 0 ? 1.5f : -2.f), 0.f, z + 1.5f * static_cast<float>(i));
        brute.health = curve.bruteHealth;
        brute.distanceToActive = Wake;
        brute.pixelPerEnemy = BruteDrop;
        sketch.Enemy(brute, "brute");
    }
    sketch.Advance(z + 1.5f * static_cast<float>(curve.brutes - 1) + 6.f - sketch.z());
}

// The way opens into a wide square; as the hero reaches its middle a wave wakes along both sides and
// closes in, runners first. The way narrows again behind it.
void LevelSections::Arena(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    constexpr float Depth = 14.f;
    constexpr float Wake = 8.f;
    const float before = sketch.halfWidth();
    const float start = std::max(sketch.z(), ClearZ(sketch, 0.f, Wake) - Depth / 2.f + 1.f);
    sketch.Advance(start - sketch.z());
    // Wider by more than the hero needs to pass, so that no step of its walls looks like a way out.
    const float half = before + 2.5f;
    sketch.Reshape(0.f, 2.f * half);
    const float middle = start + Depth / 2.f;
    const int grunts = std::max(2, curve.waveSize - 1);
    for (int i = 0; i < grunts; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        LevelEnemy grunt = Grunt(curve, side * (half - 1.5f), middle + 2.f * static_cast<float>(i / 2) - 1.f);
        grunt.distanceToActive = Wake;
        sketch.Enemy(grunt, "grunt");
    }
    for (int i = 0; i < 2; ++i) {
        LevelRunner runner;
        runner.position = Vec3((i == 0 ? 1.f : -1.f) * (half - 1.5f), 0.f, middle + 3.5f);
        runner.distanceToActive = Wake;
        runner.speed = curve.runnerSpeed;
        runner.pixelPerEnemy = RunnerDrop;
        sketch.Enemy(runner, "runner");
    }
    Dress(sketch, random, start + 1.f, start + 3.f, 2);
    sketch.Advance(Depth);
    sketch.Reshape(0.f, 2.f * before);
}

// Walls across the way from alternate sides, leaving a way of four units at the other, with a few
// pixels in every bend: the way doubles back on itself.
void LevelSections::Winding(LevelSketch& sketch, LevelRandom& random) {
    constexpr float Between = 7.f;
    const int bends = random.Between(2, 3);
    const float width = sketch.halfWidth() * 2.f;
    const float start = sketch.z();
    for (int i = 0; i < bends; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const float z = start + 3.f + Between * static_cast<float>(i);
        sketch.Wall(side * WayPast / 2.f, z, Vec3(width - WayPast, 1.f, 0.5f), sketch.palette().bends, "bend");
        sketch.Pile(sketch.Decor(2), 2, 0.f, z + Between / 2.f - 0.5f);
    }
    sketch.Advance(3.f + Between * static_cast<float>(bends));
}

// Strips of burning ground across the way from alternate sides, a way of four units left at the other.
void LevelSections::Hazards(LevelSketch& sketch, LevelRandom& random) {
    constexpr float Between = 5.f;
    const int strips = random.Between(2, 3);
    const float width = sketch.halfWidth() * 2.f;
    const float start = sketch.z();
    const float length = 1.5f + 0.5f * static_cast<float>(random.Below(3));
    for (int i = 0; i < strips; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        sketch.Hazard(side * WayPast / 2.f, start + 3.f + Between * static_cast<float>(i), width - WayPast, length);
    }
    sketch.Advance(3.f + Between * static_cast<float>(strips));
}

// The way splits round a wall along its middle: one lane is short and straight but a spinner sweeps
// it, with a few pixels past it; the other is safe but doubles back round two bends.
void LevelSections::Fork(LevelSketch& sketch, LevelRandom& random) {
    constexpr float Length = 14.f;
    const float half = sketch.halfWidth();
    const float start = sketch.z() + 2.f;
    sketch.Wall(0.f, start + Length / 2.f, Vec3(0.5f, 1.f, Length), sketch.palette().bends, "divider");
    const float lane = half - 0.25f;
    const float risky = -(0.25f + lane / 2.f);
    const float speed = 90.f + 30.f * static_cast<float>(random.Below(3));
    sketch.Spinner(risky, start + Length / 2.f - 1.f, lane - 0.5f, speed, 90.f * static_cast<float>(random.Below(2)));
    sketch.Pile(sketch.Decor(2), 1, risky, start + Length - 3.f);
    // The safe lane's bends: from the divider and from the wall in turn, a way of over two units past each.
    const float bend = lane - 2.25f;
    sketch.Wall(0.25f + bend / 2.f, start + 4.f, Vec3(bend, 1.f, 0.5f), sketch.palette().bends, "bend");
    sketch.Wall(half - bend / 2.f, start + 9.f, Vec3(bend, 1.f, 0.5f), sketch.palette().bends, "bend");
    sketch.Advance(Length + 4.f);
}

// An island off to one side on narrow bridges: the pile the two bridges still need, the bridge to the
// island, and a narrow bridge back to the way.
void LevelSections::Island(LevelSketch& sketch, LevelRandom& random) {
    const float start = sketch.z();
    const float last = std::max(start, sketch.Afford(2, 0, PileColumns, -1.f, start + 1.f));
    const float half = sketch.halfWidth();
    float islandX = static_cast<float>(random.Between(1, 2)) * (random.Chance(50) ? 1.f : -1.f);
    if (std::fabs(sketch.X(islandX)) > Stray) islandX = -islandX;
    const float mainX = sketch.landX();
    sketch.Gap(last + 3.f, islandX, NarrowDeck, islandX, IslandWidth);
    const float back = sketch.Relative(mainX);
    sketch.Gap(sketch.z() + 4.f, 0.f, NarrowDeck, back, 2.f * half);
}

// A boss on a long stretch, with the pad that beats it before it: a rocket launcher, or a tank for a
// boss of much health.
void LevelSections::Boss(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, Context context) {
    const bool tank = curve.bossHealth > LevelCurve::TankBossHealth;
    const float padZ = PadWithPile(sketch, tank ? Weapon::Tank : Weapon::Rocket,
                                   tank ? curve.tankPrice : curve.rocketPrice, context.gapAhead ? 1 : 0);
    constexpr float Wake = 10.f;
    const float z = std::max(padZ + 14.f, ClearZ(sketch, 8.f, Wake));
    LevelBoss boss;
    boss.position = Vec3(static_cast<float>(random.Between(-1, 1)), 0.f, z);
    boss.scale = 2.f;
    boss.health = curve.bossHealth;
    boss.pixelPerEnemy = BossDrop;
    boss.distanceToActive = Wake;
    boss.enemyAttackDistance = 1.2f;
    boss.bossAttackedScaled = ShrinkFor(boss.scale, boss.health);
    boss.speed = curve.enemySpeed;
    sketch.Enemy(boss, "boss");
    sketch.Advance(z + 8.f - sketch.z());
}
