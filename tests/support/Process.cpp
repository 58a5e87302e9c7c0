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

// Child side: standard streams from and to files, then the program.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args,
                       const std::filesystem::path& in, const std::filesystem::path& out,
                       const std::filesystem::path& err) {
    int fds[3] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_TRUNC),
                  ::open(err.c_str(), O_WRONLY | O_TRUNC)};
    for (int i = 0; i < 3; ++i) ::dup2(fds[i], i);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    std::_Exit(127);
}

}  // namespace

Process::Result Process::Run(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input) {
    auto in = TempFile("in"), out = TempFile("out"), err = TempFile("err");
    std::ofstream(in, std::ios::binary) << input;
    std::ofstream(out).close();
    std::ofstream(err).close();
    Result result;
    pid_t child = ::fork();
    if (child == 0) Exec(program, args, in, out, err);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    for (auto& path : {in, out, err}) std::filesystem::remove(path);
    return result;
}

Process::Result Process::Pixelhaul(const std::vector<std::string>& args, const std::string& input) {
    return Run(PIXELHAUL_EXE, args, input);
}

}  // namespace testsupport
