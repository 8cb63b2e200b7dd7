// Cost of reading one server message into the world model, with the heap allocations made inside
// the timed loop once the model is warm (expected: none). Goal: at most 10 us per vision message.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"
#include "AllocationCounter.h"

namespace {

std::vector<std::string> recording(const std::string& fileName) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/server-messages/" + fileName);
    if (!in)
        throw std::runtime_error("cannot read the recording " + fileName);
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);)
        messages.push_back(line);
    return messages;
}

void configureAgent() {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", "9");
    config["Agent"]["Public"].add("TeamName", "Probe");
    config["Agent"]["AgentPost"].add("P", "3 2 2 2 1 1 1 0 0 0 0");
}

void parseMessage(benchmark::State& state, const std::string& message) {
    configureAgent();
    WorldModel model;
    const std::vector<std::string> start = recording("nao-type0.txt");
    model.parse(start[2]);  // side and uniform number, so that seen players are filed
    model.parse(message);   // warm: the field-line list has its room
    const long before = allocationCount();
    for (auto _ : state) {
        model.parse(message);
        benchmark::DoNotOptimize(model.gameTime);
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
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
