// Cost of one cycle of the backward and of the sideways steering walk as a player runs them: the
// joint controllers take the sensed angles, the walk reads its profiles from the configuration,
// measures the angle to its target, steps both legs through the leg solver with the hip yaw-pitch
// of a turn, writes its log lines (to /dev/null here) and sets the twelve leg targets; then the 24
// speed commands are made. Each walk runs step after step, turning: the backward walk towards a
// target 30 degrees off straight behind, the sideways walk towards one 30 degrees behind abeam.
// Heap allocations inside the timed loop are reported per iteration (expected: none).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/OmniBackWalk.h"
#include "BasicAction/OmniSideWalk.h"
#include "BasicAction/Walk.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "Mathematics/Matrix.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

// An agent at the origin facing headingDeg, with the gait files read; command gives the walk its
// target and puts it past the stance (which needs the joints to arrive), cycle runs one cycle of it.
void runWalk(benchmark::State& state, float headingDeg, const std::function<void(Walk&)>& command,
             const std::function<bool(Walk&)>& cycle) {
    configureAgent(9, "Bench", 0);
    const std::string configs = std::string(TEST_DATA_DIR) + "/../../Configs/";
    for (const char* file : {"forWalk", "backWalk", "sideWalk", "omniBackWalk", "omniSideWalk"})
        config.add(file, configs + file + ".conf");
    Logger::logStreams->add("Agent", std::make_unique<LogFile>("/dev/null", nullptr));

    AdvancedAgent agent;
    agent.WM = std::make_unique<WorldModel>();
    agent.bControl.setWorldModel(agent.WM.get());
    agent.bControl.bindJoints(*agent.WM);
    BasicAction::agent = &agent;

    Matrix<4, 4> heading;
    for (int i = 0; i < 4; ++i)
        heading(i, i) = 1;
    heading.rotateZ(headingDeg);
    agent.WM->mySelf->setGyroRotation(heading);
    command(*agent.walk);

    measured(state, [&] {
        agent.bControl.adjustJoints();
        benchmark::DoNotOptimize(cycle(*agent.walk));
        agent.bControl.makeCommand(*agent.command);
        agent.command->clear();
    });
    BasicAction::agent = nullptr;
}

void BM_OmniBackWalkCycle(benchmark::State& state) {
    // The target at (5, 0) lies 150 degrees to the left.
    runWalk(
        state, -150.0f,
        [](Walk& walk) {
            walk.omniBackWalk(Vector(5.0f, 0.0f, 0.0f), 10.0f, 1.0f);
            OmniBackWalk& gait = *walk._omniBackWalk;
            // One stance cycle chooses the legs from the target's side.
            gait.execute();
            gait.basicWalkState = 2;
        },
        [](Walk& walk) { return walk.omniBackWalk(); });
}
BENCHMARK(BM_OmniBackWalkCycle);

void BM_OmniSideWalkCycle(benchmark::State& state) {
    // The target at (5, 0) lies 120 degrees to the left.
    runWalk(
        state, -120.0f,
        [](Walk& walk) {
            walk.omniSideWalk(Vector(5.0f, 0.0f, 0.0f), 10.0f);
            OmniSideWalk& gait = *walk._omniSideWalk;
            gait.execute();
            gait.basicWalkState = 2;
        },
        [](Walk& walk) { return walk.omniSideWalk(); });
}
BENCHMARK(BM_OmniSideWalkCycle);

}  // namespace
