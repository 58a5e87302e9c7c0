#pragma once
// Makes a proven level: generates variant 0 of a number, checks it (no problem and no warning: the
// generator knows the budget, so a warning is its own mistake), lets the prover's bot play it, and on
// any failure, or a win by luck (ByLuck), moves to the next variant, recording why the earlier ones failed in the
// level's "rejected" field (as much as a level file's text may hold). Same inputs and the same verdicts give the same
// bytes.
#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelDescription.h"
#include "content/levels/generator/ILevelProver.h"
#include "content/levels/generator/LevelVerdict.h"

class LevelForge {
public:
    /// Variants tried before a number is given up.
    static constexpr int MaxVariants = 8;
    /// Makes variant `variant` of level `number` from `seed` (LevelGenerator::Generate).
    using Maker = std::function<LevelDescription(int number, int seed, int variant)>;

    struct Result {
        int number = 0;
        /// Whether a variant passed; otherwise `level` and `text` are the last variant tried.
        bool proven = false;
        int variant = 0;
        LevelDescription level;
        /// The level file as written (LevelFile::Write).
        std::string text;
        /// The bot's run of the variant that passed (or of the last one).
        LevelVerdict verdict;
        /// "variant N: why", one for each variant turned down.
        std::vector<std::string> rejected;
    };

    /// Level `number` from `seed`, proven with `prover`.
    static Result Make(int number, int seed, ILevelProver& prover);
    static Result Make(int number, int seed, ILevelProver& prover, const Maker& maker);
    /// An enemy this near reaching the hero (beyond its reach) is a call too close. [Units: wu]
    static constexpr float ByAHair = 0.02f;
    /// Why a completed run was luck: an enemy came within ByAHair of reaching the hero, or he finished
    /// with no pixel to spare; empty when it was not.
    static std::string ByLuck(const LevelVerdict& verdict);
    /// Why the checker turns `text` down: its first problem or warning line; empty when it passes.
    static std::string CheckerSays(const std::string& text, int number);
};
