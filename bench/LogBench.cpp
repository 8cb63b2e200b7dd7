// Cost of the log lines the skills write every cycle: the steering walk's three lines, and a
// line with a vector as the goalkeeper writes them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "BenchSupport.h"
#include "Mathematics/Vector.h"
#include "Utilities/Logger.h"

namespace {

// The file is the null device, so that only the formatting and the buffer are timed, and it has
// no size limit, so that every line is written however long the benchmark runs.
constexpr std::uint64_t noLimit = std::numeric_limits<std::uint64_t>::max();

void BM_LogSteeringWalkLines(benchmark::State& state) {
    LogFile log("/dev/null", nullptr, noLimit);
    float p = 0.3f;
    int speed = 17;
    measured(state, [&] {
        log << "omniwalk !!" << '\n';
        log << "p omniWalk khar ~!!!! : " << p << '\n';
        log << "speed : " << speed << '\n';
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(speed);
    });
}
BENCHMARK(BM_LogSteeringWalkLines);

void BM_LogVectorLine(benchmark::State& state) {
    LogFile log("/dev/null", nullptr, noLimit);
    Vector ballVel(0.0123f, -1.5f, 0.0f);
    measured(state, [&] {
        log << "  ballVel : " << ballVel << '\n';
        benchmark::DoNotOptimize(ballVel);
    });
}
BENCHMARK(BM_LogVectorLine);

}  // namespace
