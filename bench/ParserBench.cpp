// Cost of reading one server message into the world model, with the heap allocations made inside
// the timed loop once the model is warm (expected: none). Goal: at most 10 us per vision message.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "WorldModel/WorldModel.h"

namespace {

void parseMessage(benchmark::State& state, const std::string& message) {
    configureAgent(9, "Probe", 0);
    WorldModel model;
    const std::vector<std::string> start = recording("nao-type0.txt");
    model.parse(start[2]);  // side and uniform number, so that seen players are filed
    // The first parse, outside the timed loop, gives the field-line list its room.
    measured(state, [&] {
        model.parse(message);
        benchmark::DoNotOptimize(model.gameTime);
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}

// Message 4: game state, inertial sensors, 22 joints and a vision of four flags, the ball, the
// robot's own lower arms and 17 field lines (1782 bytes).
void BM_ParseVisionMessage(benchmark::State& state) { parseMessage(state, recording("nao-type0.txt")[3]); }

// Message 60: game state, inertial sensors, 22 joints and two foot-pressure readings (756 bytes).
void BM_ParseMessageWithoutVision(benchmark::State& state) {
    parseMessage(state, recording("nao-type0.txt")[59]);
}

}  // namespace

BENCHMARK(BM_ParseVisionMessage);
BENCHMARK(BM_ParseMessageWithoutVision);
