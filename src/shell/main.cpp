#include "DovkelVersion.h"
#include "QfnEnergyFeatures.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <cstring>
#include <iostream>

namespace {

void printVersion() {
    std::cout << "Dovrel Kelvora " << DOVKEL_VERSION << " (" << DOVKEL_VARIANT_NAME
              << " variant)\n";
}

void printHelp() {
    std::cout << "Usage: dovkel [--help] [--version]\n"
                 "Estimates the energy, cost, demand, CO2 and payback savings of a variable\n"
                 "frequency drive on a fan or pump.\n";
}

} // namespace

int main(int argc, char** argv) {
    // The entry point of this variant switches off the project-type choice and the
    // automatic update before anything else runs.
    ProgramSwitches().SwitchOff(23);
    ProgramSwitches().SwitchOff(1);

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            printVersion();
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        std::cerr << "dovkel: unknown option '" << argv[i] << "' (try --help)\n";
        return 2;
    }

    int systemCount = 0;
    TQfnEnergyProjectAnalysis project(systemCount);
    if (!project.Create()) {
        std::cerr << "dovkel: the energy model could not be set up\n";
        return 1;
    }
    printVersion();
    std::cout << "The energy model is ready for " << TQfnEnergyProjectAnalysis::MaxSystems
              << " systems; the desktop windows are not part of this build yet.\n";
    return 0;
}
