// Runs one workload of the energy benchmark under callgrind's collection switch, so
// `bench/count-instructions` can report instructions per system independent of load.
#include "EnergyScenario.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "cold") != 0 && std::strcmp(argv[1], "edit") != 0)) {
        std::fprintf(stderr, "usage: energy_instructions cold|edit\n");
        return 2;
    }
    const bool cold = std::strcmp(argv[1], "cold") == 0;
    bench::EnergyScenario scenario;
    double sink = scenario.allFromColdAfterPush();
    CALLGRIND_TOGGLE_COLLECT;
    if (cold) {
        sink += scenario.allFromColdAfterPush();
    } else {
        // Every system edited once in turn: the average edit, as the benchmark cycles.
        for (int i = 0; i < bench::EnergyScenario::Systems; ++i) {
            sink += scenario.oneEditThenTotals();
        }
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%g\n", sink);
    return 0;
}
