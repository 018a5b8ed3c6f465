// The results of one system as the project window shows them after an edit, on a
// 250-system project: its result texts refreshed and all its charts rebuilt; and one
// chart painted into a report's PDF page by the report's chart painter.

#include "ChartDrawing.h"
#include "ChartPainter.h"
#include "EnergyScenario.h"
#include "QfnEnergyUiHelper.h"
#include "QfnShared.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

DisplayContext benchContext(const FeatureSwitches& switches) {
    DisplayContext c;
    c.currencySymbol = QStringLiteral("$");
    c.powerUnit = QStringLiteral("HP");
    c.weightLabel = QStringLiteral("Lbs");
    c.headUnit = QStringLiteral("ft.wg.");
    c.automaticPowerUnit = true;
    c.co2SourceName = QStringLiteral("Coal");
    c.custom1Title = QStringLiteral("Custom 1");
    c.custom2Title = QStringLiteral("Custom 2");
    c.decimalSeparator = decimalSeparator();
    c.thousandSeparator = thousandSeparator();
    c.switches = &switches;
    return c;
}

void BM_RefreshOneSystemWithItsCharts(benchmark::State& state) {
    bench::EnergyScenario scenario;
    const DisplayContext context = benchContext(ProgramSwitches());
    TQfnEnergyProjectAnalysis& project = scenario.project();
    int system = 0;
    for (auto _ : state) {
        // An edit of the system shown, as the editor's Update does, then its results.
        system = system % bench::EnergyScenario::Systems + 1;
        TQfnEnergySystemAnalysis& s = *project.System(system);
        s.SetUtilityRate(s.UtilityRate() == 0.1f ? 0.11f : 0.1f);
        benchmark::DoNotOptimize(refreshResults(project, system, 3, context));
        benchmark::DoNotOptimize(rebuildCharts(project, system, context, QStringLiteral("Plant")));
    }
}
BENCHMARK(BM_RefreshOneSystemWithItsCharts)->Unit(benchmark::kMicrosecond);

// A system's charts one after another into pages of a PDF as the report paints them
// (1200 units per inch, each chart 7 by 4.4 inches, laid out at the picture size).
void BM_ChartsIntoReportPages(benchmark::State& state) {
    bench::EnergyScenario scenario;
    const DisplayContext context = benchContext(ProgramSwitches());
    const std::optional<SystemCharts> all =
        rebuildCharts(scenario.project(), 1, context, QStringLiteral("Plant"));
    if (!all || all->empty()) {
        state.SkipWithError("no charts");
        return;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    QPainter painter(&pdf);
    const QRectF target(600, 600, 8400, 5250);
    std::size_t next = 0;
    for (auto _ : state) {
        paintChartInto(painter, target, (*all)[next], QSizeF(ChartPictureSize));
        pdf.newPage();
        next = (next + 1) % all->size();
    }
    painter.end();
}
BENCHMARK(BM_ChartsIntoReportPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Charts are drawn without a window; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
