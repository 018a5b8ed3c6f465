// The import window's preview: a year of one-minute readings analysed again when the user
// changes a choice (the readings are kept, so this is all the update costs besides
// painting), and the reading of that year from memory.

#include "DutyLog.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QByteArray yearLog() {
    QByteArray text = "Time,Flow\n";
    for (int m = 0; m < 365 * 24 * 60; ++m) {
        const int day = m / 1440;
        const int minute = m % 1440;
        // The date is only roughly right; the reader needs valid ones, 28 days a month will do.
        text += QStringLiteral("2026-%1-%2 %3:%4,%5\n")
                    .arg(day / 28 % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(day % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg(minute / 60, 2, 10, QLatin1Char('0'))
                    .arg(minute % 60, 2, 10, QLatin1Char('0'))
                    .arg(50 + 45 * std::sin(m / 700.0), 0, 'f', 1)
                    .toLatin1();
    }
    return text;
}

DutyLog readYear(QByteArray& text) {
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return DutyLog::read(buffer);
}

void BM_AnalyseYear(benchmark::State& state) {
    QByteArray text = yearLog();
    const DutyLog log = readYear(text);
    DutyLogChoices choices;
    for (auto _ : state) {
        choices.offBelow = choices.offBelow == 5 ? 6 : 5; // a choice changed
        benchmark::DoNotOptimize(log.analyse(choices));
    }
    state.counters["samples"] = static_cast<double>(log.samples().size());
}
BENCHMARK(BM_AnalyseYear)->Unit(benchmark::kMillisecond);

void BM_ReadYear(benchmark::State& state) {
    QByteArray text = yearLog();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readYear(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_ReadYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
