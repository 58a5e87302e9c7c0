#pragma once
// Runs the game's executable as a child process, as a player or a script would, and collects what it
// printed and its exit code.
#include <map>
#include <optional>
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
    /// Changes to the child's environment: a variable set to a value, or removed (nullopt).
    using Environment = std::map<std::string, std::optional<std::string>>;

    /// Runs `program` with `args`, feeding `input` to its standard input; the child inherits this
    /// process's environment with `environment` applied.
    static Result Run(const std::string& program, const std::vector<std::string>& args, const std::string& input = "",
                      const Environment& environment = {});
    /// Runs the `pixelhaul` executable of this build.
    static Result Pixelhaul(const std::vector<std::string>& args, const std::string& input = "",
                            const Environment& environment = {});
};

}  // namespace testsupport
