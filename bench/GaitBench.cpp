// Cost of one cycle of each straight gait while it walks: its twelve configuration look-ups, the
// two leg solves and the twelve joint targets, with the heap allocations made inside the timed loop
// (expected: none).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "Agent/Agent.h"
#include "BasicAction/BackWalk.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/SideWalk.h"
#include "BasicAction/Walk.h"
#include "BenchSupport.h"
#include "WorldModel/WorldModel.h"

namespace {

// An agent bound to a world model, reached by the skills through their class-wide pointer.
class Body {
public:
    Body() {
        configureAgent(9, "Probe", 0);
        configureShipped();
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        BasicAction::agent = &agent;
    }
    ~Body() { BasicAction::agent = nullptr; }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // One cycle as the main loop runs it around the skill.
    bool cycle(const std::function<bool(Walk&)>& gait) {
        agent.bControl.adjustJoints();
        return gait(*agent.walk);
    }

private:
    Agent agent;
};

// Each gait is put straight into its stepping states: on this body nothing moves, so the stance
// would never be reached.
void walking(benchmark::State& state, const std::function<void(Walk&)>& pastTheStance,
             const std::function<bool(Walk&)>& gait) {
    Body body;
    body.cycle([&](Walk& w) {
        pastTheStance(w);
        return false;
    });
    measured(state, [&] { benchmark::DoNotOptimize(body.cycle(gait)); });
}

void BM_ForWalkCycle(benchmark::State& state) {
    walking(
        state, [](Walk& w) { w._forWalk->basicWalkState = 2; },
        [](Walk& w) { return w.forWalk(1.0f, 1.0f, true, false)->forWalk(); });
}
BENCHMARK(BM_ForWalkCycle);

void BM_BackWalkCycle(benchmark::State& state) {
    walking(
        state, [](Walk& w) { w._backWalk->basicWalkState = 2; },
        [](Walk& w) { return w.backWalk(-1.0f, 1.0f)->backWalk(); });
}
BENCHMARK(BM_BackWalkCycle);

void BM_SideWalkCycle(benchmark::State& state) {
    walking(
        state, [](Walk& w) { w._sideWalk->basicWalkState = 1; },
        [](Walk& w) { return w.sideWalk(1.0f)->sideWalk(); });
}
BENCHMARK(BM_SideWalkCycle);

}  // namespace
