// Cost of following the monitor stream: one diff message applied to the scene graph and the
// torso of each recorded robot looked up, as a drill does every monitor message (every second
// cycle); with the heap allocations made inside the timed loop (expected: none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "drill/GroundTruth.h"

namespace {

// Message 5 of the recording: the diff that carries the ball's transform and the 25 of the robot
// the trainer has just moved (3976 bytes, 416 numbers).
void BM_FollowMonitorDiff(benchmark::State& state) {
    const std::vector<std::string> messages = recording("two-robots.txt", "monitor");
    drill::GroundTruth truth;
    truth.read(messages[0]);
    const std::string& diff = messages[4];
    measured(state, [&] {
        truth.read(diff);
        benchmark::DoNotOptimize(truth.torso(SIDE_LEFT, 9));
        benchmark::DoNotOptimize(truth.torso(SIDE_RIGHT, 7));
        benchmark::DoNotOptimize(truth.ball());
    });
}

}  // namespace

BENCHMARK(BM_FollowMonitorDiff);
