// Cost of the configuration reads the gaits make every cycle: a value by file, group and key
// converted to a number, one item of a list, and the robot type the leg solvers read for every
// solve, each on the shipped files.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Utilities/Config.h"

namespace {

void BM_ConfigReadNumber(benchmark::State& state) {
    configureAgent(9, "Probe", 0);
    configureShipped();
    measured(state, [] { benchmark::DoNotOptimize(config["omniWalk"]["omniwalk"]["speed"].asFloat()); });
}
BENCHMARK(BM_ConfigReadNumber);

void BM_ConfigReadListItem(benchmark::State& state) {
    configureAgent(9, "Probe", 0);
    configureShipped();
    measured(state, [] { benchmark::DoNotOptimize(config["forWalk"]["forwalk"]["Zankle"][3].asFloat()); });
}
BENCHMARK(BM_ConfigReadListItem);

void BM_ConfigReadRobotType(benchmark::State& state) {
    configureAgent(9, "Probe", 0);
    configureShipped();
    measured(state, [] { benchmark::DoNotOptimize(config["Agent"]["Public"]["Type"].asInt()); });
}
BENCHMARK(BM_ConfigReadRobotType);

}  // namespace
