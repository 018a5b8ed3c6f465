// Writes the benchmark's 250-system project as a project file, for timing the command
// line (`dovkel --results FILE`) on a large project. Usage: make_large_project FILE
#include "EnergyScenario.h"
#include "TQfnProgramCore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_project FILE\n");
        return 2;
    }
    // Multi-system projects need the full variant; the user's settings stay untouched.
    static TQfnFeatureSwitches full = TQfnFeatureSwitches::FullVariant();
    QTemporaryDir settings;
    TQfnProgramCore core(full,
                         std::make_unique<TReg>(settings.filePath("s.ini"), QSettings::IniFormat));
    if (const auto error = core.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    core.State().systemCount = bench::EnergyScenario::Systems;
    core.State().mode = 1;
    core.ReadBuffer().projectName = QStringLiteral("Benchmark plant, 250 systems");
    for (int i = 1; i <= bench::EnergyScenario::Systems; ++i) {
        auto& s = *core.Project().System(i);
        bench::EnergyScenario::vary(s, i);
        // A project file carries one utility: every system shares the window's rates.
        s.SetUtilityRate(0.1f);
        s.SetUtilityAlternateRate(0.06f);
        s.SetSystemName("System " + std::to_string(i));
    }
    core.ReadBuffer().utilityRate = 0.1;
    core.ReadBuffer().alternateRate = 0.06;
    return core.WriteFile(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
