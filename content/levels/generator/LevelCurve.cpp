/*
 * Turns a level number and variant into difficulty values. The saw-tooth step is worked out first;
 * the rest follow from it by integer division, so they move in jumps up to a cap, or down to a
 * floor for the margin.
 */
#include "content/levels/generator/LevelCurve.h"

#include <algorithm>

// Places 3, 4 and 5 give 6, 3 and 8; place 0 would give -1 and is held at 0.
int LevelCurve::Tooth(int place) { return std::max(0, place % 2 == 1 ? place + ToothAhead : place - ToothBehind); }

LevelCurve LevelCurve::For(int number, int variant) {
    LevelCurve curve;
    // Variants 0 and 1 share a place: level 20 has place 7 for both, and 4 for variant 2.
    curve.place = std::max(0, number - FirstGenerated - ReliefPerTwoVariants * (variant / 2));
    const int t = Tooth(curve.place);
    curve.step = t;
    curve.fights = std::min(4, 1 + t / 10);
    curve.waveSize = std::min(6, 2 + t / 8);
    curve.packSize = std::min(5, 3 + t / 16);
    curve.brutes = std::min(2, 1 + t / 30);
    curve.enemyHealth = std::min(4, 1 + t / 12);
    curve.bruteHealth = std::min(12, 4 + t / 6);
    curve.enemyWake = std::min(11, 8 + t / 10);
    // Quarter steps: exact in the file.
    curve.enemySpeed = 3.5f + 0.25f * static_cast<float>(std::min(4, t / 12));
    curve.runnerSpeed = 4.f + 0.25f * static_cast<float>(std::min(3, t / 15));
    curve.bossHealth = std::min(30, 8 + t / 3);
    curve.bossChance = std::min(85, 30 + 2 * t);
    curve.machineGunPrice = std::min(3, 2 + t / 40);
    curve.rocketPrice = std::min(3, 2 + t / 25);
    curve.tankPrice = std::min(5, 4 + t / 40);
    curve.margin = std::max(1, 6 - t / 10);
    curve.runLength = std::min(10, 4 + t / 6);
    return curve;
}
