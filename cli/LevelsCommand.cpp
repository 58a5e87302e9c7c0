/*
 * Collects problem and warning lines from level files into one Findings, then prints them and
 * turns them into an exit code. Check fills it from the named files, or through CheckShipped when
 * none are named, and both ways go through CheckFile. Problems alone decide the result, so
 * warnings are printed and counted but still give 0.
 */
#include "cli/LevelsCommand.h"

#include <ostream>
#include <string_view>
#include <utility>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelFolder.h"

namespace {

constexpr int BadInput = 2;

// 1 and "problem" give "1 problem"; 0 or 3 give "0 problems" and "3 problems".
std::string Plural(std::size_t count, std::string_view word) {
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

}  // namespace

LevelsCommand::LevelsCommand(std::filesystem::path resourceFolder) : folder_(std::move(resourceFolder)) {}

int LevelsCommand::Check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) const {
    Findings findings;
    if (files.empty()) CheckShipped(findings);
    for (const std::string& file : files) CheckFile(file, file, findings);
    const std::string warned = findings.warnings.empty() ? "" : ", " + Plural(findings.warnings.size(), "warning");
    for (const std::string& line : findings.lines) out << line << "\n";
    for (const std::string& line : findings.warnings) out << line << "\n";
    if (findings.lines.empty()) {
        out << Plural(findings.files, "level file") << ", no problems" << warned << "\n";
        return 0;
    }
    // The lines themselves have already gone to `out`, so `err` gets just the totals.
    err << "pixelhaul: " << Plural(findings.lines.size(), "problem") << warned << ", "
        << Plural(findings.files, "level file") << " checked\n";
    return BadInput;
}

void LevelsCommand::CheckFile(const std::filesystem::path& path, std::string label, Findings& findings) const {
    const LevelFile file = LevelFile::Read(path, std::move(label));
    ++findings.files;
    for (std::string& line : file.ProblemLines()) findings.lines.push_back(std::move(line));
    for (std::string& line : file.WarningLines()) findings.warnings.push_back(std::move(line));
}

void LevelsCommand::CheckShipped(Findings& findings) const {
    const LevelFolder folder(folder_ / "Levels");
    // These two assignments replace what `findings` held, so they must come before the loop, whose
    // CheckFile calls append to the same lists.
    findings.lines = folder.problemLines();
    findings.warnings = folder.warningLines();
    for (const std::filesystem::path& path : folder.files()) CheckFile(path, path.string(), findings);
}
