// Fuzz harness of level files: every input is read and checked as a level file, and its problem lines
// made. Property: a level that reads without a problem is written out and reads back without a problem
// as the same level.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/levels/LevelFile.h"

namespace {

void Check(bool holds, const char* what, const std::string& written) {
    if (holds) return;
    std::fprintf(stderr, "level-file fuzz: property broken: %s\n%s\n", what, written.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFile file = LevelFile::Parse(text, "Level1.json");
    for (const std::string& line : file.ProblemLines())
        Check(line.find('\n') == std::string::npos, "a problem is one line", line);
    if (!file.ok()) return 0;
    const std::string written = LevelFile::Write(file.level());
    const LevelFile again = LevelFile::Parse(written, "Level1.json");
    Check(again.ok(), "a written level reads without a problem", written);
    Check(again.level() == file.level(), "a written level reads back the same", written);
    return 0;
}
