#pragma once
// What the level's obstacles share: the hero they may harm now (while the level is played, not before the
// first move nor after it ended, and not once he is down), and the harm itself, a sound and the level
// failed, as an enemy's contact fails it.
#include "engine/Transform.h"
#include "services/MySound.h"

class HeroHarm {
public:
    /// The hero's transform while obstacles can harm him; nullptr otherwise.
    static const engine::Transform* Exposed();
    /// Plays `sound` and fails the level.
    static void Strike(MySound::Sound sound);
};
