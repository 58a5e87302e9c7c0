#include <iostream>

#include "cli/CommandLine.h"

int main(int argc, char** argv) { return CommandLine::Run(argc, argv, std::cout, std::cerr); }
