#pragma once
// The `pixelhaul` command line: reads the options and subcommands, runs what they ask for, and turns
// bad usage into one clear line and exit code 2.
#include <iosfwd>

class CommandLine {
public:
    /// Exit code of the process.
    static int Run(int argc, char** argv, std::ostream& out, std::ostream& err);
};
