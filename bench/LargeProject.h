#pragma once
// The benchmark's 250-system project (full variant), filled into a started program core and
// written as a project file: the one large project the command line, the spreadsheet export
// and the project window are timed on.

#include "EnergyScenario.h"
#include "ProgramCore.h"

#include <string>

namespace bench {

inline bool writeLargeProject(ProgramCore& core, const QString& path) {
    core.State().systemCount = EnergyScenario::Systems;
    core.State().mode = 1;
    core.ReadBuffer().customer.projectName = QStringLiteral("Benchmark plant, 250 systems");
    for (int i = 1; i <= EnergyScenario::Systems; ++i) {
        auto& s = *core.Project().System(i);
        EnergyScenario::vary(s, i);
        // A project file carries one utility: every system shares the window's rates.
        s.SetUtilityRate(0.1f);
        s.SetUtilityAlternateRate(0.06f);
        s.SetSystemName("System " + std::to_string(i));
    }
    core.ReadBuffer().utilityRate = 0.1;
    core.ReadBuffer().alternateRate = 0.06;
    return core.WriteFile(path);
}

} // namespace bench
