#pragma once
// Runs the game's executable as a child process, as a player or a script would, and collects what it
// printed and its exit code.
#include <string>
#include <vector>

namespace testsupport {

class Process {
public:
    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };
    /// Runs `program` with `args`, feeding `input` to its standard input.
    static Result Run(const std::string& program, const std::vector<std::string>& args, const std::string& input = "");
    /// Runs the `pixelhaul` executable of this build.
    static Result Pixelhaul(const std::vector<std::string>& args, const std::string& input = "");
};

}  // namespace testsupport
