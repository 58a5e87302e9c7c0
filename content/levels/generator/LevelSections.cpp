#include "content/levels/generator/LevelSections.h"

#include <algorithm>
#include <array>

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
        case Kind::Run:
            return "runs";
        case Kind::Pad:
            return "pads";
        case Kind::Gap:
            return "gaps";
        case Kind::Wave:
            return "waves";
        case Kind::Winding:
            return "winding walls";
        case Kind::Island:
            return "islands";
        case Kind::Boss:
            return "a boss";
    }
    return "";
}

int LevelSections::Supply(const LevelSketch& sketch, const LevelCurve& curve, int cubes) {
    return cubes * sketch.pixelRate() + 1 + curve.margin;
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

void LevelSections::Lay(Kind kind, LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random, bool mirrored) {
    sketch.Mirror(mirrored);
    switch (kind) {
        case Kind::Run:
            Run(sketch, curve, random);
            break;
        case Kind::Pad:
            Pad(sketch, curve, random);
            break;
        case Kind::Gap:
            Gap(sketch, curve, random);
            break;
        case Kind::Wave:
            Wave(sketch, curve, random);
            break;
        case Kind::Winding:
            Winding(sketch, curve, random);
            break;
        case Kind::Island:
            Island(sketch, curve, random);
            break;
        case Kind::Boss:
            Boss(sketch, curve, random);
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
    return grunt;
}

// Loose pixels and a pile, with a prop or two against the walls.
void LevelSections::Run(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const float start = sketch.z();
    const float x = static_cast<float>(random.Between(-1, 1));
    const float last = sketch.Pile(Supply(sketch, curve, 1), PileColumns, x, start + 2.f);
    const float length = last - start + 4.f + static_cast<float>(random.Between(0, curve.runLength));
    const int props = random.Below(3);
    const float half = sketch.halfWidth();
    for (int i = 0; i < props; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const float z = start + 2.5f + static_cast<float>(random.Below(std::max(1, static_cast<int>(length) - 4)));
        const auto model = LevelProp::Models[static_cast<std::size_t>(random.Below(LevelProp::Models.size()))].value;
        sketch.Prop(model, side * (half - 0.75f), z, 90.f * static_cast<float>(random.Below(4)));
    }
    sketch.Advance(length);
}

float LevelSections::PadWithPile(LevelSketch& sketch, const LevelCurve& curve, Weapon weapon, int price) {
    const float start = sketch.z();
    const float last = sketch.Pile(Supply(sketch, curve, price + 1), PileColumns, -1.f, start + 1.f);
    const float padZ = last + 2.5f;
    sketch.Pad(weapon, price, sketch.halfWidth() - 2.5f, padZ);
    sketch.Advance(padZ - start + 3.f);
    return padZ;
}

// A machine gun or a rocket launcher, with its price in a pile before it.
void LevelSections::Pad(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const bool rocket = random.Chance(50);
    PadWithPile(sketch, curve, rocket ? Weapon::Rocket : Weapon::MachineGun,
                rocket ? curve.rocketPrice : curve.machineGunPrice);
}

// A gap across the whole corridor and the bridge over it, with a cube's pile before its strip.
void LevelSections::Gap(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const float start = sketch.z();
    const float x = static_cast<float>(random.Between(-1, 1));
    const float last = sketch.Pile(Supply(sketch, curve, 1), PileColumns, x, start + 1.f);
    const float width = sketch.landWidth();
    sketch.Gap(last + 3.f, sketch.X(sketch.landX()), width, sketch.X(sketch.landX()), width);
}

// A pack of enemies that wake together, in rows of three.
void LevelSections::Wave(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const float first = ClearZ(sketch, 6.f, static_cast<float>(curve.enemyWake));
    const float shift = static_cast<float>(random.Between(-1, 1));
    float z = first;
    for (int i = 0; i < curve.waveSize; ++i) {
        const int column = i % 3;
        z = first + 2.5f * static_cast<float>(i / 3);
        sketch.Enemy(Grunt(curve, shift + 2.5f * static_cast<float>(column - 1), z), false);
    }
    sketch.Advance(z + 6.f - sketch.z());
}

// Walls across the corridor from alternate sides, leaving a way of four units at the other, with a
// few pixels in every bend.
void LevelSections::Winding(LevelSketch& sketch, const LevelCurve&, LevelRandom& random) {
    constexpr float Opening = 4.f;
    constexpr float Between = 7.f;
    const int bends = random.Between(2, 3);
    const float width = sketch.halfWidth() * 2.f;
    const float start = sketch.z();
    for (int i = 0; i < bends; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const float z = start + 3.f + Between * static_cast<float>(i);
        sketch.Wall(side * Opening / 2.f, z, Vec3(width - Opening, 1.f, 0.5f), sketch.palette().bends, "bend");
        sketch.Pile(4, 2, 0.f, z + Between / 2.f - 0.5f);
    }
    sketch.Advance(3.f + Between * static_cast<float>(bends));
}

// An island on narrow bridges: a pile for two cubes, the bridge to the island, a pile on it for the
// bridge back, and the mainland again.
void LevelSections::Island(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const float start = sketch.z();
    const float islandX = static_cast<float>(random.Between(0, 1) * 2);
    const float last = sketch.Pile(Supply(sketch, curve, 2), PileColumns, -1.f, start + 1.f);
    const float mainX = sketch.X(sketch.landX());
    const float mainWidth = sketch.landWidth();
    sketch.Gap(last + 3.f, islandX, NarrowDeck, islandX, IslandWidth);
    const float onIsland = sketch.Pile(Supply(sketch, curve, 1), 3, islandX, sketch.z() + 1.5f);
    sketch.Gap(onIsland + 3.f, islandX, NarrowDeck, mainX, mainWidth);
}

// A boss on a long stretch, with the pad that beats it before it: a rocket launcher, or a tank for a
// boss of much health.
void LevelSections::Boss(LevelSketch& sketch, const LevelCurve& curve, LevelRandom& random) {
    const bool tank = curve.bossHealth > LevelCurve::TankBossHealth;
    const float padZ =
        PadWithPile(sketch, curve, tank ? Weapon::Tank : Weapon::Rocket, tank ? curve.tankPrice : curve.rocketPrice);
    constexpr float Wake = 10.f;
    const float z = std::max(padZ + 14.f, ClearZ(sketch, 8.f, Wake));
    LevelEnemy boss;
    boss.position = Vec3(static_cast<float>(random.Between(-1, 1)), 0.f, z);
    boss.scale = 2.f;
    boss.health = curve.bossHealth;
    boss.pixelPerEnemy = 25;
    boss.distanceToActive = Wake;
    boss.enemyAttackDistance = 1.2f;
    boss.bossAttackedScaled = ShrinkFor(boss.scale, boss.health);
    boss.speed = curve.enemySpeed;
    sketch.Enemy(boss, true);
    sketch.Advance(z + 8.f - sketch.z());
}
