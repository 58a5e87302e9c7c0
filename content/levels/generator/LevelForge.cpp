/*
 * Tries the variants of a level in turn until one passes the checker, is completed by the prover
 * and was not won by luck. The prover plays the level parsed back from the written text, so the
 * proof covers what the file holds. Each failure is added to a list that goes into the next
 * variant's text.
 */
#include "content/levels/generator/LevelForge.h"

#include <algorithm>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelFileLimits.h"
#include "content/levels/LevelText.h"
#include "content/levels/generator/LevelGenerator.h"

namespace {

/// The reasons for the file's "rejected" field, "; " between them, within the longest text a level file
/// may hold: a reason that does not fit whole is cut short with "..." and the rest left out (the full
/// lines are in Result::rejected).
std::string Joined(const std::vector<std::string>& lines) {
    constexpr std::size_t Longest = LevelFileLimits::LongestText;
    std::string text;
    for (const std::string& line : lines) {
        const std::string next = (text.empty() ? "" : "; ") + line;
        if (text.size() + next.size() <= Longest) {
            text += next;
            continue;
        }
        // Leaves three bytes for the dots: with 10 free, 7 are kept. The inner minimum stops the
        // unsigned subtraction from wrapping when fewer than three are free; then nothing is
        // added.
        std::size_t keep = Longest - std::min(Longest, text.size() + 3);
        // Never in the middle of a character: UTF-8 continuation bytes are 10xxxxxx.
        while (keep > 0 && (static_cast<unsigned char>(next[keep]) & 0xc0) == 0x80) --keep;
        if (keep > 0) text += next.substr(0, keep) + "...";
        break;
    }
    return text;
}

}  // namespace

std::string LevelForge::ByLuck(const LevelVerdict& verdict) {
    // A distance of exactly ByAHair still passes. A negative one is reported as 0.
    if (verdict.closest < ByAHair)
        return "by luck: an enemy came within " + LevelText::Number(std::max(0.f, verdict.closest)) +
               " units of reaching the hero";
    if (verdict.spare == 0) return "by luck: the hero reached the finish with no pixel to spare";
    return {};
}

LevelForge::Result LevelForge::Make(int number, int seed, ILevelProver& prover) {
    return Make(number, seed, prover, &LevelGenerator::Generate);
}

LevelForge::Result LevelForge::Make(int number, int seed, ILevelProver& prover, const Maker& maker) {
    Result result;
    result.number = number;
    for (int variant = 0; variant < MaxVariants; ++variant) {
        result.variant = variant;
        result.level = maker(number, seed, variant);
        // Set before writing, so the checker and the prover see the note as part of the level.
        if (!result.rejected.empty()) result.level.rejected = Joined(result.rejected);
        result.text = LevelFile::Write(result.level);
        const std::string checker = CheckerSays(result.text, number);
        if (!checker.empty()) {
            // Clears the run of the variant before, which would otherwise stay beside this one's
            // reason.
            result.verdict = {};
            result.verdict.why = "checker: " + checker;
            result.rejected.push_back("variant " + std::to_string(variant) + ": " + result.verdict.why);
            continue;
        }
        result.verdict = prover.Prove(LevelFile::Parse(result.text, "").level(), number);
        if (result.verdict.proven) {
            // A completed run counts only while this reason stays empty; a lucky one is turned
            // down like a failed one.
            result.verdict.why = ByLuck(result.verdict);
            result.verdict.proven = result.verdict.why.empty();
        }
        if (result.verdict.proven) {
            result.proven = true;
            return result;
        }
        result.rejected.push_back("variant " + std::to_string(variant) + ": " + result.verdict.why);
    }
    // Every variant failed: `proven` is still false, and the last variant's own reason is in
    // `rejected` but not in its text.
    return result;
}

std::string LevelForge::CheckerSays(const std::string& text, int number) {
    const LevelFile file = LevelFile::Parse(text, "Level" + std::to_string(number) + ".json");
    // Problems come before warnings, and only the first line is reported.
    if (!file.ok()) return file.ProblemLines().front();
    if (!file.warnings().empty()) return file.WarningLines().front();
    return {};
}
