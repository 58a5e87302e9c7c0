#pragma once
// What a proof found about one level: whether the bot completed it within the time bound, how long it
// took, how close a call it was, and otherwise why not, in one line ("bot: stuck at (0, 5.4) ...").
#include <string>

struct LevelVerdict {
    bool proven = false;
    /// An enemy reached the hero (rather than the time running out).
    bool failed = false;
    /// Game time and frames of the bot's run. [Units: s]
    double seconds = 0.0;
    long long frames = 0;
    int pixels = 0;
    int kills = 0;
    /// The closest call: how near an enemy came to reaching the hero (its distance less its reach) at
    /// the worst moment; very large when none came near. [Units: wu]
    float closest = 1e9f;
    /// Pixels the hero held when the run ended; -1 when the prover does not tell.
    int spare = -1;
    /// Why the level is not proven; empty when it is.
    std::string why;
};
