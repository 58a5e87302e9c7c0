/*
 * Proves a level by writing it to a file in a folder of its own, running the executable on that
 * file and reading the verdict from the child's captured output. Prove drives the steps:
 * FreshFolder names the place, Spawn blocks until the child ends, and Read parses the text with
 * ValueOf. A step that fails leaves its reason in the verdict's `why`. The folder is removed after
 * the output has been read.
 */
#include "cli/ProcessLevelProver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "content/levels/LevelFile.h"
#include "engine/AtomicFile.h"

extern char** environ;

namespace {

// The process id keeps two running games apart and the atomic counter keeps two proofs of one
// process apart, even from different threads. The path is just a name here; nothing is created.
std::filesystem::path FreshFolder() {
    static std::atomic<int> made{0};
    return std::filesystem::temp_directory_path() /
           ("pixelhaul-prover-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
}

/// The value of `key=` in a result line; empty when it has none.
std::string ValueOf(const std::string& line, const std::string& key) {
    // The leading space makes the key match as a whole word, not as the tail of a longer key. In
    // "result: completed frames=120 seconds=2" the key "frames" is found at 17, so the value
    // begins at 17 + 6 + 2 = 25 and runs to the next space: "120".
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t begin = at + key.size() + 2;
    // For the last value on the line find gives npos, and substr cuts the oversized length at the
    // end of the string.
    return line.substr(begin, line.find(' ', begin) - begin);
}

/// Runs `arguments` (the program first) with standard output into `out`; its exit code, or -1.
int Spawn(std::vector<std::string> arguments, const std::filesystem::path& out) {
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must stay alive and unchanged until
    // posix_spawn has returned.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path to the executable.
    // It returns an error number instead of setting errno.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1, like one that never started.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

ProcessLevelProver::ProcessLevelProver(std::filesystem::path executable, std::filesystem::path resourceFolder)
    : executable_(std::move(executable)), resourceFolder_(std::move(resourceFolder)) {}

std::filesystem::path ProcessLevelProver::Executable() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

LevelVerdict ProcessLevelProver::Read(const std::string& output) {
    LevelVerdict verdict;
    std::istringstream lines(output);
    std::string line, bot, result;
    while (std::getline(lines, line)) {
        // A later line of the same kind replaces an earlier one, so the last of each counts.
        if (line.starts_with("bot: ")) bot = line;
        if (line.starts_with("result: ")) result = line;
    }
    if (result.empty()) {
        verdict.why = "the proof printed no result line";
        return verdict;
    }
    // A result line with some other word leaves both flags false, so the verdict is neither proven
    // nor failed.
    verdict.proven = result.starts_with("result: completed ");
    verdict.failed = result.starts_with("result: failed ");
    const auto number = [&](const std::string& key) {
        const std::string text = ValueOf(result, key);
        return text.empty() ? 0.0 : std::stod(text);
    };
    verdict.frames = static_cast<long long>(number("frames"));
    verdict.seconds = number("seconds");
    verdict.pixels = static_cast<int>(number("pixels"));
    verdict.kills = static_cast<int>(number("kills"));
    // Without the key `spare` keeps its default, which sets "not told" apart from a printed 0; the
    // numbers above become 0 when missing.
    if (!ValueOf(result, "spare").empty()) verdict.spare = static_cast<int>(number("spare"));
    const std::string closest = ValueOf(result, "closest");
    // "none" must be kept from std::stof, which throws on text that is no number.
    if (!closest.empty() && closest != "none") verdict.closest = std::stof(closest);
    // The bot's line is preferred as the reason; the result line stands in when there is none.
    if (!verdict.proven) verdict.why = bot.empty() ? result : bot;
    return verdict;
}

LevelVerdict ProcessLevelProver::Prove(const LevelDescription& level, int number) {
    const std::filesystem::path folder = FreshFolder();
    const std::filesystem::path file = folder / ("Level" + std::to_string(number) + ".json");
    const std::filesystem::path out = folder / "proof.txt";
    LevelVerdict verdict;
    if (!engine::AtomicFile::Write(file, LevelFile::Write(level))) {
        verdict.why = "cannot write " + file.string();
        return verdict;
    }
    std::vector<std::string> arguments{executable_.string(), "levels", "prove", file.string()};
    if (!resourceFolder_.empty()) arguments.insert(arguments.end(), {"--resources", resourceFolder_.string()});
    // Only a negative code means there is no run to read. A child that exits with a non-zero code
    // may still have printed a result line, so its output is parsed too.
    if (Spawn(std::move(arguments), out) < 0)
        verdict.why = "cannot run " + executable_.string();
    else
        verdict = Read(engine::AtomicFile::Read(out).value_or(""));
    // With an error code given, a folder that cannot be removed neither throws nor changes the
    // verdict.
    std::error_code removed;
    std::filesystem::remove_all(folder, removed);
    return verdict;
}
