#include <benchmark/benchmark.h>

#include <array>

#include "BenchSupport.h"
#include "WorldModel/FastIC.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float gameTime = 300.0f;  // s
constexpr int myNumber = 9;

// Two teams in an ordinary open-play spread, all seen this cycle and standing, facing about
// the way they would: the own team (left) attacks along +x, the opponents come back along -x.
void fillScene(WorldModel& model) {
    static constexpr std::array<std::array<float, 2>, 11> formation = {{
        {-14.0f, 0.0f},
        {-10.0f, -5.0f},
        {-10.0f, 0.0f},
        {-10.0f, 5.0f},
        {-5.0f, -6.0f},
        {-5.0f, 0.0f},
        {-5.0f, 6.0f},
        {0.0f, -4.0f},
        {1.0f, 0.5f},
        {4.0f, -2.0f},
        {4.0f, 3.0f},
    }};
    model.gameTime = gameTime;
    model.mySelf->setTeamSide(SIDE_LEFT);
    model.mySelf->setGlobalPosition(Vector(formation[myNumber - 1][0], formation[myNumber - 1][1], 0.0f));
    for (int side = 0; side < 2; ++side) {
        const float mirror = side == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 11; ++i) {
            Player& p = model.player[side][i];
            const Vector at(mirror * formation[i][0] + 0.3f * side, mirror * formation[i][1], 0.0f);
            const Vector arm(-0.1f * mirror, 0.02f * (i % 3 - 1), 0.0f);
            p.setLastTimeSeen(gameTime);
            p.leftFootPosition = at + Vector(0.0f, 0.05f, 0.0f);
            p.rightFootPosition = at - Vector(0.0f, 0.05f, 0.0f);
            p.leftLowerArmPosition = at + arm;
            p.rightLowerArmPosition = at - arm;
            p.headPosition = at + Vector(0.0f, 0.0f, 0.55f);
            p.leftFootLastTimeSeen = p.rightFootLastTimeSeen = gameTime;
            p.leftLowerArmLastTimeSeen = p.rightLowerArmLastTimeSeen = gameTime;
            p.headLastTimeSeen = gameTime;
        }
    }
}

WorldModel& scene() {
    static WorldModel& model = []() -> WorldModel& {
        configureAgent(myNumber, "Tolvarine", 0);
        static WorldModel built;
        fillScene(built);
        return built;
    }();
    return model;
}

// One calculation as a behaviour runs it: build the calculator, aim it, list the players, run.
void runCalculation(benchmark::State& state, const Vector& ball, const Vector& velocity) {
    WorldModel& model = scene();
    measured(state, [&] {
        FastIC ic(&model);
        ic.setTarget(ball, velocity, 0.06);
        ic.setPlayers();
        ic.calculate();
        benchmark::DoNotOptimize(ic.fastest.reachCycle);
    });
}

// A loose ball rolling into midfield: teammates and opponents reach within a few steps.
void BM_FastIC_LooseBallMidfield(benchmark::State& state) {
    runCalculation(state, Vector(2.0f, 1.0f, 0.0f), Vector(0.6f, -0.3f, 0.0f));
}
BENCHMARK(BM_FastIC_LooseBallMidfield);

// A ball lying in a corner: the agent, paying its getting-up cost, needs 31 of the 36 steps.
void BM_FastIC_BallInFarCorner(benchmark::State& state) {
    runCalculation(state, Vector(14.0f, -9.5f, 0.0f), Vector());
}
BENCHMARK(BM_FastIC_BallInFarCorner);

// Dribbling probes the ball's path with one calculator: six still balls, the players listed once
// and refreshed before each further probe, as the dribbling behaviour does every cycle.
void BM_FastIC_DribbleProbes(benchmark::State& state) {
    WorldModel& model = scene();
    const Vector ball(1.3f, 0.5f, 0.0f);
    measured(state, [&] {
        FastIC ic(&model);
        for (int probe = 0; probe < 6; ++probe) {
            ic.refresh();
            ic.setTarget(ball + Vector(0.5f + 0.2f * static_cast<float>(probe), 0.0f, 0.0f), Vector(), 0.0);
            if (probe == 0)
                ic.setPlayers();
            ic.calculate();
            benchmark::DoNotOptimize(ic.fastest.reachCycle);
        }
    });
}
BENCHMARK(BM_FastIC_DribbleProbes);

}  // namespace
