#pragma once
// How hard a generated level is: every number that rises with the level number, in one place, so that
// docs/levels.md can list them and a designer can tune them. The difficulty does not climb in a
// straight line but in a saw-tooth: `step` runs ahead of the level's place in the campaign on every
// second level and falls back behind it on the next, so that a hard level is followed by an easier one
// and the whole still rises. Later variants of a number that failed their proof step back a little, so
// that a number always finds a variant that plays.
struct LevelCurve {
    /// Levels 1 to this are the hand-built ones; generated levels follow.
    static constexpr int FirstGenerated = 13;
    /// How many steps of difficulty every second variant gives back.
    static constexpr int ReliefPerTwoVariants = 3;
    /// How far a hard level runs ahead of the trend, and an easy one falls behind it.
    static constexpr int ToothAhead = 3;
    static constexpr int ToothBehind = 1;

    /// The level's place in the campaign: level 13 is 0 (less the variant's relief).
    int place = 0;
    /// The difficulty: `place` with the saw-tooth on it, never below 0.
    int step = 0;
    /// Fights in the level (waves, packs, brutes, arenas); each comes with a twist or a payment.
    int fights = 1;
    /// Enemies in one wave of grunts.
    int waveSize = 2;
    /// Runners in one pack.
    int packSize = 3;
    /// Brutes in one fight with brutes.
    int brutes = 1;
    /// Health of an ordinary enemy, and of a brute.
    int enemyHealth = 1;
    int bruteHealth = 4;
    /// How near the hero comes before an enemy wakes (`distanceToActive`). [Units: wu]
    int enemyWake = 8;
    /// How fast grunts and bosses run, and runners (`speed`); the hero runs at 6. [Units: wu/s]
    float enemySpeed = 3.5f;
    float runnerSpeed = 4.f;
    /// Health of a boss; above TankBossHealth the boss's pad is a tank.
    int bossHealth = 8;
    /// Chance in a hundred that the level ends with a boss.
    int bossChance = 30;
    int machineGunPrice = 2;
    int rocketPrice = 2;
    int tankPrice = 4;
    /// Pixels laid once beyond what the level's payments take. [Limit: >= 1]
    int margin = 6;
    /// Extra length of a run of loose pixels. [Units: wu]
    int runLength = 4;

    /// Bosses with more health than this get a tank pad; others a rocket launcher.
    static constexpr int TankBossHealth = 14;

    /// The curve of level `number` (13 or more) in its `variant`.
    static LevelCurve For(int number, int variant);
    /// The difficulty of the level at `place`: ahead of it on odd places, behind it on even ones.
    static int Tooth(int place);
};
