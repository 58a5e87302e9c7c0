/*
 * Turns a level number and variant into difficulty settings by integer steps, each clamped so that
 * growth stops at a fixed bound.
 */
#include "content/levels/generator/LevelCurve.h"

#include <algorithm>

LevelCurve LevelCurve::For(int number, int variant) {
    LevelCurve curve;
    // Variants 0 and 1 share a step because the division truncates: level 20 in variant 3 gives 20
    // - 13 - 3 * 1 = 4.
    const int t = std::max(0, number - FirstGenerated - ReliefPerTwoVariants * (variant / 2));
    curve.step = t;
    curve.sections = std::min(8, 3 + t / 6);
    curve.waveSize = std::min(6, 2 + t / 8);
    curve.enemyHealth = std::min(4, 1 + t / 10);
    curve.enemyWake = std::min(11, 8 + t / 10);
    // Quarter steps: exact in the file.
    curve.enemySpeed = 3.5f + 0.25f * static_cast<float>(std::min(4, t / 12));
    curve.bossHealth = std::min(30, 8 + t / 3);
    curve.bossChance = std::min(90, 40 + 2 * t);
    curve.machineGunPrice = std::min(3, 2 + t / 40);
    curve.rocketPrice = std::min(4, 2 + t / 20);
    curve.tankPrice = std::min(5, 4 + t / 30);
    curve.margin = 5 * std::max(0, 2 - t / 15) + 2;
    curve.runLength = std::min(12, 4 + t / 5);
    return curve;
}
