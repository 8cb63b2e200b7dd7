// Cost of one whole world-model update of a real vision message: parsing,
// the gyroscope and neck steps, localisation from four flags and the frame
// changes of the ball and the seen players, with the heap allocations made in
// the timed loop once the model is warm (expected: none). Goal: at most 25 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "WorldModel/WorldModel.h"

namespace {

void updateWith(benchmark::State& state, int messageIndex) {
    configureAgent(9, "Probe", 0);
    configureWorldModel();
    const std::vector<std::string> messages = recording("nao-type0.txt");
    WorldModel model;
    // The start of the recording: number and side arrive, the flags are placed.
    for (int i = 0; i < messageIndex; ++i)
        model.update(messages[i]);
    const std::string& message = messages[messageIndex];
    // The first update of the message itself runs outside the timed loop.
    measured(state, [&] {
        model.update(message);
        benchmark::DoNotOptimize(model.mySelf->getGlobalPosition());
    });
}

// Message 4: the first after the beam; vision of four flags, the ball, the
// robot's own lower arms and 17 field lines.
void BM_WorldModelUpdateVision(benchmark::State& state) { updateWith(state, 3); }

// Message 60: no vision, so no localisation.
void BM_WorldModelUpdateWithoutVision(benchmark::State& state) { updateWith(state, 59); }

}  // namespace

BENCHMARK(BM_WorldModelUpdateVision);
BENCHMARK(BM_WorldModelUpdateWithoutVision);
