#pragma once

// What every benchmark shares: the timed loop with its allocation count, the recorded server
// messages and the configuration the agent's objects read when they are built.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"

// Runs body once so that its buffers grow to their working size, then once per iteration of the
// timed loop, and reports the heap allocations made inside the loop as "allocs/iter".
template <typename Body>
void measured(benchmark::State& state, Body&& body) {
    body();
    const long before = allocationCount();
    for (auto _ : state)
        body();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
}

// The messages of a recording in tests/data/<folder>/ (server-messages/: the player's port,
// monitor/: the monitor port), one per line, in the order the server sent them; throws
// std::runtime_error naming the file when it cannot be read.
std::vector<std::string> recording(const std::string& fileName,
                                   const std::string& folder = "server-messages");

// Fills Agent/Public/UniformNumber, TeamName, Type and Penalty (false) and the team's posts (Agent/AgentPost/P),
// replacing earlier values, so that the self model, the world model and the kinematics can be
// built without a Configs/ folder.
void configureAgent(int uniformNumber, const std::string& teamName, int robotType);

// Reads the shipped Configs/WorldModel.conf (the flag coordinates the update places).
void configureWorldModel();

// Reads every shipped Configs/ file but Agent.conf: the flag coordinates, the start positions,
// the gait profiles and the set-play waits that the world model, the skills and the decision read.
void configureShipped();
