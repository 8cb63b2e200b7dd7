// Cost of one cycle of the forward steering walk as a player runs it: the joint controllers take
// the sensed angles, the walk reads its profile from the configuration, measures the angle to its
// target, steps both legs through the leg solver with the hip yaw-pitch of a turn, writes its log
// lines (to /dev/null here) and sets the twelve leg targets; then the 24 speed commands are made.
// The walk runs step after step, turning towards a target 30 degrees to its left. Heap
// allocations inside the timed loop are reported per iteration (expected: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/Walk.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "Mathematics/Matrix.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

void BM_OmniWalkCycle(benchmark::State& state) {
    configureAgent(9, "Bench", 0);
    const std::string configs = std::string(TEST_DATA_DIR) + "/../../Configs/";
    config.add("omniWalk", configs + "omniWalk.conf");
    config.add("forWalk", configs + "forWalk.conf");
    Logger::logStreams->add("Agent", std::make_unique<LogFile>("/dev/null", nullptr));

    AdvancedAgent agent;
    agent.WM = std::make_unique<WorldModel>();
    agent.bControl.setWorldModel(agent.WM.get());
    agent.bControl.bindJoints(*agent.WM);
    BasicAction::agent = &agent;

    // Facing 30 degrees right of the direction to the target.
    Matrix<4, 4> heading;
    for (int i = 0; i < 4; ++i)
        heading(i, i) = 1;
    heading.rotateZ(-30.0f);
    agent.WM->mySelf->setGyroRotation(heading);
    agent.walk->omniWalk(Vector(5.0f, 0.0f, 0.0f), 1.0f, 10.0, 0);
    OmniWalk& walk = *agent.walk->_omniWalk;
    // One stance cycle chooses the legs from the target's side; the bench goes on past the stance,
    // which needs the joints to arrive.
    agent.bControl.adjustJoints();
    walk.execute();
    walk.basicWalkState = 2;

    measured(state, [&] {
        agent.bControl.adjustJoints();
        benchmark::DoNotOptimize(walk.execute());
        agent.bControl.makeCommand(*agent.command);
        agent.command->clear();
    });
    BasicAction::agent = nullptr;
}
BENCHMARK(BM_OmniWalkCycle);

}  // namespace
