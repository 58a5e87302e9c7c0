/*
 * Runs a program to its end with its standard streams tied to temporary files, so that neither
 * side can block on a full pipe. Run writes the input, prepares the argument and environment
 * arrays, forks and waits, then reads both outputs back and removes the three files.
 */
#include "tests/support/Process.h"
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

std::string ReadAll(const std::filesystem::path& path) { return engine::AtomicFile::Read(path).value_or(""); }

std::filesystem::path TempFile(const char* what) {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("pixelhaul-process-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "." + what);
}

/// This process's environment as "NAME=value" entries, with `changes` applied. Made before the fork:
/// the child of a process with threads may only make async-signal-safe calls.
std::vector<std::string> ChildEnvironment(const Process::Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        // Leaves out each inherited variable named in `changes`. The loop below adds back those
        // with a value, so a replaced name appears once and one mapped to nullopt not at all.
        if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

/// The null-terminated array of C strings that exec takes.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    // These point into the strings of `texts`, which must stay alive and unchanged until the exec.
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Child side: standard streams from and to files, then the program.
[[noreturn]] void Exec(char* const* argv, char* const* envp, const std::filesystem::path& in,
                       const std::filesystem::path& out, const std::filesystem::path& err) {
    int fds[3] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_TRUNC),
                  ::open(err.c_str(), O_WRONLY | O_TRUNC)};
    // Descriptors 0, 1 and 2 stay open across execve, so the program starts with the files as its
    // standard streams.
    for (int i = 0; i < 3; ++i) ::dup2(fds[i], i);
    ::execve(argv[0], argv, envp);
    // Reached only if execve fails. 127 is what a shell reports for a command not found, and _Exit
    // skips the exit handlers and stream flushes inherited from the parent.
    std::_Exit(127);
}

}  // namespace

Process::Result Process::Run(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                             const Environment& environment) {
    auto in = TempFile("in"), out = TempFile("out"), err = TempFile("err");
    // The temporary stream closes at the end of the statement, so the input is on file before the
    // child opens it.
    std::ofstream(in, std::ios::binary) << input;
    // Exec opens the output files without O_CREAT, so they have to exist before the fork.
    std::ofstream(out).close();
    std::ofstream(err).close();
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<std::string> childEnvironment = ChildEnvironment(environment);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(childEnvironment);
    Result result;
    pid_t child = ::fork();
    if (child == 0) Exec(argv.data(), envp.data(), in, out, err);
    int status = 0;
    // A child that exits with 3 gives 3; after a failed fork or a death by signal exitCode keeps
    // its -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    for (auto& path : {in, out, err}) std::filesystem::remove(path);
    return result;
}

Process::Result Process::Pixelhaul(const std::vector<std::string>& args, const std::string& input,
                                   const Environment& environment) {
    return Run(PIXELHAUL_EXE, args, input, environment);
}

}  // namespace testsupport
