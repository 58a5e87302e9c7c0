#include <iostream>

#include "backends/StandIns.h"
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    // The outside services are the stand-ins on this machine; the game reaches them through their
    // interfaces only.
    backends::StandIns::Register();
    return CommandLine::Run(argc, argv, std::cout, std::cerr);
}
