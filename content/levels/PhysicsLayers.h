#pragma once
// The physics layers of the game's objects and which of them never meet, as a designer sets them in the
// physics settings. Enemies' trigger volumes touch nothing they care about but the hero's weapons: a
// bunched horde would otherwise make thousands of overlapping pairs a frame among themselves, and every
// enemy would overlap the ground it stands on. Their layer is a swarm: the physics world finds what
// meets them with a hash of its own instead of a Bullet object for each moving enemy. Bullets are a
// swarm too, and fly through each other: they meet enemies in that hash, and the level in Bullet.
class PhysicsLayers {
public:
    /// Enemies' trigger volumes.
    static constexpr int Enemies = 9;
    /// Floors and bridge decks, which agents walk on.
    static constexpr int Ground = 10;
    /// Bullets, which fly through each other: hundreds in the air need not test one another.
    static constexpr int Bullets = 11;

    /// Tells the running engine's physics world that enemies ignore each other and the ground, that
    /// bullets ignore each other, and that both are swarms.
    static void Apply();
};
