// Writes the benchmark's 250-system project as a project file, for timing the command
// line (`dovkel --results FILE`) on a large project. Usage: make_large_project FILE
#include "LargeProject.h"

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
    static FeatureSwitches full = FeatureSwitches::FullVariant();
    QTemporaryDir settings;
    ProgramCore core(full,
                     std::make_unique<TReg>(settings.filePath("s.ini"), QSettings::IniFormat));
    if (const auto error = core.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    return bench::writeLargeProject(core, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
