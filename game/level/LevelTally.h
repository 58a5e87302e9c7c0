#pragma once
// The figures of one level as it is played: what the result panels show and the HUD counts. The level
// flow keeps them (GameManager::tally()); they start at zero with every load of the level.

struct LevelTally {
    /// Pixels that reached the hero, from the ground and from beaten enemies; spending does not take
    /// them back.
    int pixelsCollected = 0;
    /// Pixels the hero holds now.
    int pixelsHeld = 0;
    /// Enemies and bosses destroyed.
    int enemiesBeaten = 0;
    /// Game time from the first movement to the level's end. [Units: s]
    float playSeconds = 0.f;
};
