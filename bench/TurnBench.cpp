// Cost of one cycle of the turning skills as the arbiter runs them: the joint controllers take the
// sensed angles, the setter stores the command and the executor reads its profile by name, solves
// both legs and drives the twelve leg joints. Measured while stepping (past the stance), towards a
// point the robot never comes to face, so the scheduler runs its rotating and unwinding steps and
// its decisions. Heap allocations inside the timed loop are reported per iteration (expected: none).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BenchSupport.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

const Vector kBehind(-1.0f, 0.2f, 0.0f);  // a point behind the robot and to its left, m

class Body {
public:
    Body() {
        configureAgent(9, "Bench", 0);
        configureWorldModel();
        for (const char* stem : {"Turn", "TAB"})
            config.add(stem, std::string(TEST_DATA_DIR) + "/../../Configs/" + stem + ".conf");
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        BasicAction::agent = &agent;
    }
    ~Body() { BasicAction::agent = nullptr; }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    AdvancedAgent agent;
};

void BM_TurnCycle(benchmark::State& state) {
    Body body;
    Turn& turn = *body.agent.turn;
    turn.basicTurnState = 2;  // the stance taken
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        benchmark::DoNotOptimize(turn.execute(kBehind, 5, 0)->execute());
    });
}
BENCHMARK(BM_TurnCycle);

// With the "Agent" log written, as in a game (its four lines per cycle go to /dev/null here).
void BM_TABCycle(benchmark::State& state) {
    static std::ofstream discard("/dev/null");
    Logger::logStreams->add("Agent", std::make_unique<LogStream>(&discard, nullptr));
    Body body;
    TAB& tab = *body.agent.turnAroundBall;
    tab.basicWalkState = 2;  // the stance taken
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        benchmark::DoNotOptimize(tab.execute(kBehind, 5)->execute());
    });
}
BENCHMARK(BM_TABCycle);

}  // namespace
