// Cost of the walk planner's decision: one call of the planner with a replan in every call (the
// seven estimates, the choice and the first cycle of the chosen plan's skill), and the estimates
// and choice alone, with the heap allocations made inside the timed loop (expected: none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AdvancedAction/Decide.h"
#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BenchSupport.h"
#include "Decision/Actions.h"
#include "Mathematics/Matrix.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

// Every shipped configuration file but the agent's own: the gaits read theirs every cycle.
void configureSkills() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(TEST_DATA_DIR) / ".." / ".." / "Configs")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".conf" && stem != "Agent")
            config.add(stem, entry.path().string());
    }
    configureAgent(9, "Probe", 0);
}

class Body {
public:
    Body() {
        configureSkills();
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        BasicAction::agent = &agent;
        Actions::agent = &agent;
        agent.WM->mySelf->setGlobalPosition(Vector(-3.0f, 1.0f, 0.45f));
        Matrix<4, 4> turned;
        for (int i = 0; i < 4; ++i)
            turned(i, i) = 1;
        turned.rotateZ(30.0f);
        agent.WM->mySelf->setGyroRotation(turned);
    }
    ~Body() {
        BasicAction::agent = nullptr;
        Actions::agent = nullptr;
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    AdvancedAgent agent;
};

void BM_PlannerReplanEveryCall(benchmark::State& state) {
    Body body;
    Decide& decide = *body.agent.decide;
    const Vector targets[2] = {Vector(2.0f, 3.0f, 0.0f), Vector(2.0f, 4.0f, 0.0f)};  // 1 m apart
    int next = 0;
    measured(state, [&] {
        benchmark::DoNotOptimize(decide.find(targets[next], Vector(5.0f, 0.0f, 0.0f), 10, 0.5));
        next ^= 1;
    });
}
BENCHMARK(BM_PlannerReplanEveryCall);

void BM_PlannerEstimatesAndChoice(benchmark::State& state) {
    const Decide::Geometry g{Vector(-3.0f, 1.0f, 0.45f), Vector(2.0f, 3.0f, 0.0f), Vector(5.0f, 0.0f, 0.0f),
                             -8.2, -30};
    measured(state, [&] {
        const Decide::Estimates e = Decide::estimate(g);
        benchmark::DoNotOptimize(Decide::cheapest(e, 12.0));
    });
}
BENCHMARK(BM_PlannerEstimatesAndChoice);

}  // namespace
