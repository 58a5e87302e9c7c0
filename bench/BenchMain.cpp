// The benchmark executable's start-up: like the game's, it registers the outside-service stand-ins
// before any engine is made.
#include <benchmark/benchmark.h>

#include "backends/StandIns.h"

int main(int argc, char** argv) {
    backends::StandIns::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
