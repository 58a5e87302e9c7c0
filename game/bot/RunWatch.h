#pragma once
// Watches one run of a level from outside the game, for whoever runs it (the command line, tests,
// benchmarks): whether the level flow has ended it as completed or failed, how many pixels the hero
// collected and how many enemies were destroyed. Call Observe() after every frame. It reads the level
// flow and changes nothing.
#include "engine/Ref.h"
#include "game/level/LevelController.h"
#include "game/pixels/PixelController.h"

class RunWatch {
public:
    enum class Outcome { None, Completed, Failed };

    void Observe();
    Outcome outcome() const { return outcome_; }
    /// Pixels the hero collected, counted as they came in (spending does not take them back).
    int pixels() const { return pixels_; }
    /// Enemies and bosses destroyed.
    int kills() const { return kills_; }

private:
    void CountPixels();
    void CountKills();

    Outcome outcome_ = Outcome::None;
    engine::Ref<PixelController> store_;
    int lastTotal_ = 0;
    int pixels_ = 0;
    engine::Ref<LevelController> level_;
    /// Enemies the level had when it was first seen awake.
    int enemiesAtStart_ = -1;
    int kills_ = 0;
};
