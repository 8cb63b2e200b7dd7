// Cost of one cycle of the arbiter's end of a walk, the get-ups and the dive's stay on the ground,
// each through the path a player takes: the joint controllers take the sensed angles, the arbiter
// (or the dive) runs its cycle, and the 24 speed commands are made. Heap allocations inside the
// timed loop are reported per iteration (expected: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/Dive.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "Decision/Actions.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

// An agent with every skill and the shipped walk profiles, its world model bound to the body
// controller and the class-wide pointers set, as the entry point leaves them; the "Agent" log goes
// to /dev/null.
class Body {
public:
    Body() {
        configureAgent(9, "Bench", 0);
        const std::string configs = std::string(TEST_DATA_DIR) + "/../../Configs/";
        for (const char* stem : {"omniWalk", "forWalk"})
            config.add(stem, configs + stem + ".conf");
        Logger::logStreams->add("Agent", std::make_unique<LogFile>("/dev/null", nullptr));
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        BasicAction::agent = &agent;
        Actions::agent = &agent;
    }
    ~Body() {
        BasicAction::agent = nullptr;
        Actions::agent = nullptr;
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // The joint controllers take the sensed angles, think runs, the speed commands are made.
    template <typename Think>
    void cycle(Think&& think) {
        agent.bControl.adjustJoints();
        think();
        agent.bControl.makeCommand(*agent.command);
        agent.command->clear();
    }

    AdvancedAgent agent;
};

// The end step while a forward steering walk stopped at full speed slows down: a turn request
// after the walk reported done, held at full speed so that every cycle walks on.
void BM_EndStepSlowingCycle(benchmark::State& state) {
    Body body;
    Actions& arbiter = *body.agent.actions;
    body.agent.walk->omniWalk(Vector(5.0f, 0.0f, 0.0f), 1.0f, 20.0, 0);
    arbiter.ChangeAction(body.agent.walk.get());
    OmniWalk& walk = *body.agent.walk->_omniWalk;
    walk.basicWalkState = 2;  // past the stance, which needs the joints to arrive
    arbiter.preAction = true;
    measured(state, [&] {
        walk.p = 1.0;
        body.cycle([&] {
            benchmark::DoNotOptimize(arbiter.ChangeAction(body.agent.turn->execute(Vector(0, 5, 0), 8, 0)));
        });
    });
}
BENCHMARK(BM_EndStepSlowingCycle);

// The get-up from the front through the arbiter in its first timed stage (arms and hips driven,
// every gait, the turn and the walk planner reset).
void BM_StandUpFrontCycle(benchmark::State& state) {
    Body body;
    StandUp& standUp = *body.agent.standUp;
    body.agent.actions->ChangeAction(standUp.front());
    measured(state, [&] {
        standUp.standUpFState = 1;
        standUp.counter = 20;
        body.cycle([&] { benchmark::DoNotOptimize(body.agent.actions->ChangeAction(standUp.front())); });
    });
}
BENCHMARK(BM_StandUpFrontCycle);

// The get-up from the back through the arbiter in its last stage, the stance through the leg solver.
void BM_StandUpBackStanceCycle(benchmark::State& state) {
    Body body;
    StandUp& standUp = *body.agent.standUp;
    body.agent.actions->ChangeAction(standUp.back());
    measured(state, [&] {
        standUp.standUpBState = 5;
        body.cycle([&] { benchmark::DoNotOptimize(body.agent.actions->ChangeAction(standUp.back())); });
    });
}
BENCHMARK(BM_StandUpBackStanceCycle);

// The dive staying down: every joint driven towards 0.
void BM_DiveStayDownCycle(benchmark::State& state) {
    Body body;
    Dive& dive = *body.agent.dive;
    dive.execute(0, 1e9, true);
    dive.diveState = 2;
    measured(state, [&] { body.cycle([&] { benchmark::DoNotOptimize(dive.execute()); }); });
}
BENCHMARK(BM_DiveStayDownCycle);

}  // namespace
