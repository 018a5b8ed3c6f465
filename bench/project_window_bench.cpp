// The project window (full variant): made as when first needed; on a 250-system project,
// the file make_large_project writes, opening the file until the window is shown with its
// tree, as Open Project does, and selecting a system in the tree (overview values, result
// texts and the selected system's charts).

#include "Fan.h"
#include "LargeProject.h"
#include "MessageService.h"
#include "ProgramCore.h"
#include "ProjectOverviewPanel.h"
#include "QfnShared.h"
#include "ReportPort.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Quiet : MessageService, ReportPort, ProjectFileMessages {
    int Show(Kind, const QString&, int) override { return Ok; }
    void Beep() override {}
    void ViewReport(const ReportChoices&) override {}
    void PrintReport(const ReportChoices&) override {}
    void ExportReport(int, const ReportChoices&) override {}
    void EmailReport(const ReportChoices&) override {}
    void ShowError(const QString& text) override { qWarning("%s", qPrintable(text)); }
    void ShowConfirmation(const QString&) override {}
};

// The program's core and its project window, as the program makes them for the first project.
class ProjectWindowScenario {
public:
    ProjectWindowScenario()
        : mCore(mSwitches, std::make_unique<TReg>(mSettings.filePath(QStringLiteral("s.ini")),
                                                  QSettings::IniFormat)) {
        ok = !mCore.Start().has_value() && writeLargeProject();
        window = std::make_unique<TFanForm>(mCore, mQuiet, mQuiet, FanFormCommands{});
    }
    ~ProjectWindowScenario() { window->hide(); }

    // The benchmark project as make_large_project writes it.
    bool writeLargeProject() {
        const bool written = bench::writeLargeProject(mCore, mPath);
        mCore.State().systemCount = 0;
        return written;
    }

    // Open Project from the check to the shown window with its tree.
    bool open() {
        OpenProjectState& state = mCore.State();
        if (!mCore.CheckFile(mPath, mQuiet) || !mCore.LoadFile(mPath, mQuiet)) {
            return false;
        }
        state.active = true;
        state.openedFlag = 1;
        state.mode = window->ShowOpenedProjectData();
        window->ShowSystemCounter(state.systemCount);
        window->ShowForProject();
        window->show();
        QApplication::processEvents();
        return state.systemCount == 250;
    }
    // Closes the project as the window's close and the lifecycle do.
    void close() {
        window->close();
        mCore.State().systemCount = 0;
    }

    ProgramCore& core() { return mCore; }
    Quiet& quiet() { return mQuiet; }

    bool ok = false;
    std::unique_ptr<TFanForm> window;

private:
    FeatureSwitches mSwitches = FeatureSwitches::FullVariant();
    QTemporaryDir mSettings; // never the user's own settings
    QString mPath = mSettings.filePath(QStringLiteral("large.DovrelEProj"));
    Quiet mQuiet;
    ProgramCore mCore;
};

// Making the project window: the program does it once, when the first project is created or
// opened, and keeps the window.
void BM_CreateProjectWindow(benchmark::State& state) {
    ProjectWindowScenario scenario;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::make_unique<TFanForm>(scenario.core(), scenario.quiet(),
                                                            scenario.quiet(), FanFormCommands{}));
    }
}
BENCHMARK(BM_CreateProjectWindow)->Unit(benchmark::kMillisecond);

void BM_OpenLargeProjectUntilShown(benchmark::State& state) {
    ProjectWindowScenario scenario;
    if (!scenario.ok) {
        state.SkipWithError("the program core did not start");
        return;
    }
    for (auto _ : state) {
        if (!scenario.open()) {
            state.SkipWithError("the 250-system project did not open");
            return;
        }
        state.PauseTiming();
        scenario.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargeProjectUntilShown)->Unit(benchmark::kMillisecond);

void BM_SelectSystemInTheTree(benchmark::State& state) {
    ProjectWindowScenario scenario;
    if (!scenario.ok || !scenario.open()) {
        state.SkipWithError("the 250-system project did not open");
        return;
    }
    ProjectOverviewPanel& overview = *scenario.window->overview();
    int system = 0;
    for (auto _ : state) {
        system = system % 250 + 1;
        overview.tree().selectNodeOfSystem(system);
        benchmark::DoNotOptimize(overview.handleSelection());
    }
}
BENCHMARK(BM_SelectSystemInTheTree)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    CheckSeparators();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
