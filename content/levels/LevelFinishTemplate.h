#pragma once
// Builds the finish: the volume "Finish" (a trigger box tagged "Finish", the finish's size, not drawn)
// with a FinishGate on it, and the gate that shows it: two striped posts at its sides, a chequered beam
// across their tops and a chequered strip on the ground through the volume ("Gate", drawn only), and
// bursts of confetti at the posts' tops ("Confetti") that the gate plays when the hero crosses.
#include "content/levels/LevelFinish.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class LevelFinishTemplate {
public:
    /// The posts' side and least height, and the beam's height. [Units: wu]
    static constexpr float PostWidth = 0.45f;
    static constexpr float PostHeight = 3.6f;
    static constexpr float BeamHeight = 0.7f;
    /// Side of the squares of the beam and of the strip. [Units: wu]
    static constexpr float Square = 0.35f;
    /// Confetti: bursts in all, and particles in each.
    static constexpr int Bursts = 4;
    static constexpr int BurstCount = 28;

    static engine::GameObject& Build(const LevelFinish& finish, engine::Transform& parent);
};
