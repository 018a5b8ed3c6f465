// Google Benchmark of the energy model on a 250-system project. The "per_system"
// counter gives the time of one iteration divided by the 250 systems.
#include "EnergyScenario.h"

#include <benchmark/benchmark.h>

namespace {

void perSystemCounter(benchmark::State& state) {
    state.counters["per_system"] = benchmark::Counter(
        bench::EnergyScenario::Systems,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AllResultsFromColdAfterPush(benchmark::State& state) {
    bench::EnergyScenario scenario;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scenario.allFromColdAfterPush());
    }
    perSystemCounter(state);
}
BENCHMARK(BM_AllResultsFromColdAfterPush);

void BM_OneEditThenAllTotals(benchmark::State& state) {
    bench::EnergyScenario scenario;
    scenario.allFromColdAfterPush();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scenario.oneEditThenTotals());
    }
    perSystemCounter(state);
}
BENCHMARK(BM_OneEditThenAllTotals);

} // namespace

BENCHMARK_MAIN();
