// The spreadsheet export of a 250-system project (full variant): the results table read from
// the model, the workbook and the CSV file written. Usage: results_bench [PROJECT FILE]
// (the benchmark's 250-system project, saved and opened again, when none is given).

#include "DisplayContext.h"
#include "LargeProject.h"
#include "ProgramCore.h"
#include "ResultsCsv.h"
#include "ResultsWorkbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString gProjectFile;

struct Silent : ProjectFileMessages {
    void ShowError(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void ShowConfirmation(const QString&) override {}
};

// The project opened as `dovkel --results` opens it, on settings of its own.
struct OpenedProject {
    OpenedProject()
        : core(switches,
               std::make_unique<TReg>(settings.filePath(QStringLiteral("s.ini")),
                                      QSettings::IniFormat),
               ProgramCore::SettingsAccess::ReadOnly) {
        Silent messages;
        if (core.Start().has_value()) {
            return;
        }
        const QString file = gProjectFile.isEmpty() ? writeLargeProject() : gProjectFile;
        loaded = !file.isEmpty() && core.CheckFile(file, messages) &&
                 core.LoadFile(file, messages) && core.State().systemCount > 0;
        context = displayContext(core.Preferences(), core.Switches());
    }
    // The project of make_large_project, saved in the settings folder.
    QString writeLargeProject() {
        const QString path = settings.filePath(QStringLiteral("large.DovrelEProj"));
        return bench::writeLargeProject(core, path) ? path : QString();
    }
    ResultsTable table() { return resultsTable(core.Project(), core.ReadBuffer(), context); }

    QTemporaryDir settings;
    FeatureSwitches switches = FeatureSwitches::FullVariant();
    ProgramCore core;
    DisplayContext context;
    bool loaded = false;
};

void BM_ResultsTable(benchmark::State& state) {
    OpenedProject p;
    if (!p.loaded) {
        state.SkipWithError("the project could not be read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.table());
    }
    state.counters["systems"] = static_cast<double>(p.table().systems.size());
    state.counters["sheets"] = static_cast<double>(resultsSheetNames(p.table()).size());
}
BENCHMARK(BM_ResultsTable)->Unit(benchmark::kMillisecond);

void BM_Workbook(benchmark::State& state) {
    OpenedProject p;
    if (!p.loaded) {
        state.SkipWithError("the project could not be read");
        return;
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.xlsx"));
    for (auto _ : state) {
        const ResultsFileResult written = writeResultsWorkbook(p.table(), path);
        if (!written.ok) {
            state.SkipWithError(qPrintable(written.error));
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond);

void BM_Csv(benchmark::State& state) {
    OpenedProject p;
    if (!p.loaded) {
        state.SkipWithError("the project could not be read");
        return;
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    for (auto _ : state) {
        const ResultsFileResult written = writeResultsCsv(p.table(), path);
        if (!written.ok) {
            state.SkipWithError(qPrintable(written.error));
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1) {
        gProjectFile = QString::fromLocal8Bit(argv[1]);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
