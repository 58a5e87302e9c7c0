#pragma once
// How hard a generated level is: every number that rises with the level number, in one place, so that
// docs/levels.md can list them and a designer can tune them. `step` counts the generated levels so far
// (level 13 is step 0); later variants of a number that failed their proof step back a little, so that
// a number always finds a variant that plays.
struct LevelCurve {
    /// Levels 1 to this are the hand-built ones; generated levels follow.
    static constexpr int FirstGenerated = 13;
    /// How many steps of difficulty every second variant gives back.
    static constexpr int ReliefPerTwoVariants = 3;

    int step = 0;
    /// Sections between the start and the finish (runs, pads, gaps, waves, winding walls, islands, a boss).
    int sections = 3;
    /// Enemies in one wave.
    int waveSize = 2;
    /// Health of an ordinary enemy.
    int enemyHealth = 1;
    /// How near the hero comes before an enemy wakes (`distanceToActive`). [Units: wu]
    int enemyWake = 8;
    /// How fast enemies and bosses run (`speed`); the hero runs at 6. [Units: wu/s]
    float enemySpeed = 3.5f;
    /// Health of a boss; above TankBossHealth the boss's pad is a tank.
    int bossHealth = 8;
    /// Chance in a hundred that the level ends with a boss.
    int bossChance = 40;
    int machineGunPrice = 2;
    int rocketPrice = 2;
    int tankPrice = 4;
    /// Pixels beyond what the next payment takes, at every pile before a payment.
    int margin = 12;
    /// Extra length of a run of loose pixels. [Units: wu]
    int runLength = 4;

    /// Bosses with more health than this get a tank pad; others a rocket launcher.
    static constexpr int TankBossHealth = 14;

    /// The curve of level `number` (13 or more) in its `variant`.
    static LevelCurve For(int number, int variant);
};
