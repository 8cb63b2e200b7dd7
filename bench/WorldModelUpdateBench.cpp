// Cost of one whole world-model update of a real vision message: parsing,
// the gyroscope and neck steps, localisation from four flags and the frame
// changes of the ball and the seen players, with the heap allocations made in
// the timed loop once the model is warm (expected: none). Goal: at most 25 us.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

std::vector<std::string> recordedMessages() {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/server-messages/nao-type0.txt");
    if (!in)
        throw std::runtime_error("cannot read the recording nao-type0.txt");
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);)
        messages.push_back(line);
    return messages;
}

void configure() {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", "9");
    config["Agent"]["Public"].add("TeamName", "Probe");
    config["Agent"]["AgentPost"].add("P", "3 2 2 2 1 1 1 0 0 0 0");
    config.add("WorldModel", std::string(TEST_DATA_DIR) + "/../../Configs/WorldModel.conf");
}

void updateWith(benchmark::State& state, int messageIndex) {
    configure();
    const std::vector<std::string> messages = recordedMessages();
    WorldModel model;
    // The start of the recording: number and side arrive, the flags are placed.
    for (int i = 0; i <= messageIndex; ++i)
        model.update(messages[i]);
    const std::string& message = messages[messageIndex];
    const long before = allocationCount();
    for (auto _ : state) {
        model.update(message);
        benchmark::DoNotOptimize(model.mySelf->getGlobalPosition());
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
}

// Message 4: the first after the beam; vision of four flags, the ball, the
// robot's own lower arms and 17 field lines.
void BM_WorldModelUpdateVision(benchmark::State& state) { updateWith(state, 3); }

// Message 60: no vision, so no localisation.
void BM_WorldModelUpdateWithoutVision(benchmark::State& state) { updateWith(state, 59); }

}  // namespace

BENCHMARK(BM_WorldModelUpdateVision);
BENCHMARK(BM_WorldModelUpdateWithoutVision);
