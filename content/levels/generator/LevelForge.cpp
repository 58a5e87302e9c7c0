#include "content/levels/generator/LevelForge.h"

#include "content/levels/LevelFile.h"
#include "content/levels/generator/LevelGenerator.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

}  // namespace

LevelForge::Result LevelForge::Make(int number, int seed, ILevelProver& prover) {
    return Make(number, seed, prover, &LevelGenerator::Generate);
}

LevelForge::Result LevelForge::Make(int number, int seed, ILevelProver& prover, const Maker& maker) {
    Result result;
    result.number = number;
    for (int variant = 0; variant < MaxVariants; ++variant) {
        result.variant = variant;
        result.level = maker(number, seed, variant);
        if (!result.rejected.empty()) result.level.rejected = Joined(result.rejected);
        result.text = LevelFile::Write(result.level);
        const std::string checker = CheckerSays(result.text, number);
        if (!checker.empty()) {
            result.verdict = {};
            result.verdict.why = "checker: " + checker;
            result.rejected.push_back("variant " + std::to_string(variant) + ": " + result.verdict.why);
            continue;
        }
        result.verdict = prover.Prove(LevelFile::Parse(result.text, "").level(), number);
        if (result.verdict.proven) {
            result.proven = true;
            return result;
        }
        result.rejected.push_back("variant " + std::to_string(variant) + ": " + result.verdict.why);
    }
    return result;
}

std::string LevelForge::CheckerSays(const std::string& text, int number) {
    const LevelFile file = LevelFile::Parse(text, "Level" + std::to_string(number) + ".json");
    if (!file.ok()) return file.ProblemLines().front();
    if (!file.warnings().empty()) return file.WarningLines().front();
    return {};
}
