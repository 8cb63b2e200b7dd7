// Cost of the per-cycle joint control: taking the 24 sensed angles, a target on
// every joint through the limb operations, and writing the 24 speed commands into
// the message, with the heap allocations made inside the timed loop (expected:
// none once the message buffers have grown), and of the centre-of-mass estimate.
#include <benchmark/benchmark.h>

#include <memory>

#include "Agent/BasicAgent.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

namespace {

// A body agent bound to a world model, as the player's constructor leaves it.
struct Body {
    Body() {
        configureAgent(9, "Bench", 0);
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
    }
    BasicAgent agent;
};

void BM_JointControlCycle(benchmark::State& state) {
    Body body;
    Command& command = *body.agent.command;
    float sensed = 0;
    measured(state, [&] {
        // The joints drift a little every cycle, so the controllers keep computing speeds.
        sensed = sensed > 10 ? 0 : sensed + 0.37f;
        body.agent.WM->getLegJoint(3, 0)->setAngle(sensed);
        body.agent.WM->getHandJoint(1, 1)->setAngle(-sensed);
        body.agent.bControl.adjustJoints();
        benchmark::DoNotOptimize(body.agent.setAll(5, 50, 0.5f));
        body.agent.bControl.makeCommand(command);
        command.setFinal();
        benchmark::DoNotOptimize(command.getFinal().data());
        command.clear();
    });
}
BENCHMARK(BM_JointControlCycle);

// The centre of mass of the sensed pose: five forward-kinematics chains.
void BM_FindCOM(benchmark::State& state) {
    Body body;
    body.agent.WM->getLegJoint(3, 0)->setAngle(20);
    body.agent.WM->getLegJoint(4, 0)->setAngle(-40);
    body.agent.bControl.adjustJoints();
    measured(state, [&] { benchmark::DoNotOptimize(body.agent.findCOM()); });
}
BENCHMARK(BM_FindCOM);

}  // namespace
