// Cost of one cycle of the kicks, the dive, the head scan and the near-fall reflex on a body bound
// to a world model, each held in its dearest stage, with the heap allocations made inside the
// timed loop (expected: none).
#include <benchmark/benchmark.h>

#include <memory>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/Dive.h"
#include "BasicAction/FeedBack.h"
#include "BasicAction/Kick.h"
#include "BasicAction/SeeBall.h"
#include "BenchSupport.h"
#include "WorldModel/WorldModel.h"

namespace {

// An agent with every skill, its world model bound to the body controller and the class-wide
// pointers set, as the entry point leaves them.
class Body {
public:
    Body() {
        configureAgent(9, "Bench", 0);
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        BasicAction::agent = &agent;
        FeedBack::agent = &agent;
    }
    ~Body() {
        BasicAction::agent = nullptr;
        FeedBack::agent = nullptr;
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    AdvancedAgent agent;
};

// A solver stage of the standard kick: both legs through the geometric solver, twelve targets.
void BM_StandardKickSolverStage(benchmark::State& state) {
    Body body;
    Kick& kick = *body.agent.kick;
    kick.unstable(true);
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        kick.stableState = 4;
        benchmark::DoNotOptimize(kick.unstable());
    });
}
BENCHMARK(BM_StandardKickSolverStage);

// The swing of the standard kick: the kicking leg's rolls solved, the support leg held.
void BM_StandardKickSwing(benchmark::State& state) {
    Body body;
    Kick& kick = *body.agent.kick;
    kick.unstable(true);
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        kick.stableState = 9;
        benchmark::DoNotOptimize(kick.unstable());
    });
}
BENCHMARK(BM_StandardKickSwing);

// The swing of the second kick from its twelfth cycle on: three analytical solves of each leg.
void BM_SecondKickSwing(benchmark::State& state) {
    Body body;
    Kick& kick = *body.agent.kick;
    kick.unstable1(true);
    kick.l = 20;
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        kick.unStableState1 = 7;
        benchmark::DoNotOptimize(kick.unstable1());
    });
}
BENCHMARK(BM_SecondKickSwing);

// The first stage of the side dive: both legs through the analytical solver.
void BM_SideDiveFirstStage(benchmark::State& state) {
    Body body;
    Dive& dive = *body.agent.dive;
    dive.execute(1, 50, true);
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        dive.diveState = 0;
        benchmark::DoNotOptimize(dive.execute());
    });
}
BENCHMARK(BM_SideDiveFirstStage);

void BM_HeadScan(benchmark::State& state) {
    Body body;
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        SeeBall::aroundState = 2;
        body.agent.seeBall->SeeAll();
    });
    SeeBall::aroundState = 0;
}
BENCHMARK(BM_HeadScan);

void BM_NearFallReflex(benchmark::State& state) {
    Body body;
    body.agent.WM->mySelf->setAccellerator(Vector(3, 0, 9));
    measured(state, [&] {
        body.agent.bControl.adjustJoints();
        benchmark::DoNotOptimize(body.agent.feedBack->execute());
    });
}
BENCHMARK(BM_NearFallReflex);

}  // namespace
