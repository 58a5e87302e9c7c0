/*
 * Runs the two level commands around one idea: a level counts as proven when the bot has played it
 * through. Generate has LevelForge make each number with a BotProof as judge and writes the text
 * of the passing variant. Prove reads existing files and hands the ones without problems to the
 * same kind of judge. Both keep going after a level that fails, and carry the outcome in an exit
 * code that starts at 0.
 */
#include "cli/LevelForgeCommand.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <utility>

#include "cli/BotProof.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelFolder.h"
#include "content/levels/generator/LevelForge.h"
#include "content/levels/generator/LevelGenerator.h"
#include "engine/AtomicFile.h"

namespace {

constexpr int BadInput = 2;

std::string Seconds(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << seconds;
    return text.str();
}

/// The closest call in hundredths of a unit, or "none" when no enemy came near.
std::string Closest(float units) {
    // The comparison is strict: a distance of 2.5 prints as "2.50", and one above a million units
    // as "none".
    if (units > 1e6f) return "none";
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << units;
    return text.str();
}

}  // namespace

LevelForgeCommand::LevelForgeCommand(std::filesystem::path resourceFolder, std::filesystem::path soundFolder)
    : resourceFolder_(std::move(resourceFolder)), soundFolder_(std::move(soundFolder)) {}

int LevelForgeCommand::NumberOf(const std::filesystem::path& file) {
    return LevelFolder::NumberOf(file.filename().string()).value_or(1);
}

int LevelForgeCommand::Generate(int from, int count, int seed, const std::filesystem::path& folder, std::ostream& out,
                                std::ostream& err) const {
    // One prover serves the whole run of numbers.
    BotProof prover(resourceFolder_, soundFolder_);
    int exitCode = 0;
    // The range is half open: from 5 with count 3 makes levels 5, 6 and 7. A count of 0 or less
    // makes nothing and returns 0.
    for (int number = from; number < from + count; ++number) {
        const LevelForge::Result made = LevelForge::Make(number, seed, prover);
        // Rejected variants are reported even when a later one passed, on the error stream, so
        // that the other holds just the finished levels.
        for (const std::string& line : made.rejected) err << "pixelhaul: level " << number << ", " << line << "\n";
        if (!made.proven) {
            err << "pixelhaul: level " << number << ": none of " << LevelForge::MaxVariants
                << " variants passed; nothing written\n";
            // Later numbers are still tried, and their success does not reset the code.
            exitCode = 1;
            continue;
        }
        const std::filesystem::path file = folder / ("Level" + std::to_string(number) + ".json");
        if (!engine::AtomicFile::Write(file, made.text)) {
            err << "pixelhaul: cannot write " << file.string() << "\n";
            // A failed write ends the whole run, since the remaining levels would go to the same
            // folder. Files written before it stay.
            return BadInput;
        }
        out << file.string() << ": level " << number << ", variant " << made.variant << ", "
            << Seconds(LevelGenerator::Length(made.level)) << " units, bot " << Seconds(made.verdict.seconds) << " s ("
            << made.verdict.frames << " frames)\n";
    }
    return exitCode;
}

int LevelForgeCommand::Prove(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) const {
    BotProof prover(resourceFolder_, soundFolder_);
    int exitCode = 0;
    for (const std::string& name : files) {
        const int number = NumberOf(name);
        const LevelFile file = LevelFile::Read(name);
        if (!file.ok()) {
            for (const std::string& line : file.ProblemLines()) out << line << "\n";
            out << "result: stopped level=" << number << " frames=0 broken=" << name << "\n";
            // Overwrites a 1 from an earlier file, since broken input outranks a lost run.
            exitCode = BadInput;
            continue;
        }
        for (const std::string& line : file.WarningLines()) err << line << "\n";
        const LevelVerdict verdict = prover.Prove(file.level(), number);
        if (!verdict.proven) out << verdict.why << "\n";
        // The failed flag is looked at just for an unproven level; with neither flag set the run
        // is called stopped.
        const char* outcome = verdict.proven ? "completed" : verdict.failed ? "failed" : "stopped";
        out << "result: " << outcome << " level=" << number << " frames=" << verdict.frames
            << " seconds=" << Seconds(verdict.seconds) << " pixels=" << verdict.pixels << " kills=" << verdict.kills
            << " spare=" << verdict.spare << " closest=" << Closest(verdict.closest) << " file=" << name << "\n";
        // Replaces a 0 but not a 2, so the order of the files does not matter: broken then lost
        // gives 2, and lost then broken gives 2 as well.
        if (!verdict.proven && exitCode == 0) exitCode = 1;
    }
    return exitCode;
}
