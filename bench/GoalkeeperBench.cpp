// Cost of a goalkeeper's think cycle, player 1 in play on, with the heap allocations made inside
// the timed loop once the player is warm (expected: none): the whole main-loop pass on a recorded
// server message, and the decision alone in its dearest case, a field of 21 seen players whose
// prediction runs 31 of its 36 steps while a side dive is held at its leg-solving stage.
#include <benchmark/benchmark.h>

#include <array>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/Dive.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "Decision/ClassWideAgent.h"
#include "Decision/Decision.h"
#include "WorldModel/WorldModel.h"

namespace {

// Play on prints two lines a cycle; they go nowhere here, formatted all the same.
class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class Keeper {
public:
    Keeper() : previous(std::cout.rdbuf(&discard)) {
        configureAgent(1, "Probe", 0);
        configureShipped();
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        setClassWideAgent(&agent);
    }
    ~Keeper() {
        setClassWideAgent(nullptr);
        std::cout.rdbuf(previous);
    }
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    // The joint commands and the finished message of the cycle, built and dropped.
    void send() {
        agent.bControl.makeCommand(*agent.command);
        agent.command->setFinal();
        benchmark::DoNotOptimize(agent.command->getFinal().data());
        agent.command->clear();
    }
    void think(const std::string& message) {
        agent.WM->update(message);
        agent.bControl.adjustJoints();
        de.decision();
        send();
    }

    AdvancedAgent agent;
    Decision de;

private:
    Discard discard;
    std::streambuf* previous;
};

std::string inPlayOn(std::string message) {
    const std::string recorded = "(pm BeforeKickOff)";
    const auto at = message.find(recorded);
    if (at != std::string::npos)
        message.replace(at, recorded.size(), "(pm PlayOn)");
    return message;
}

void thinkOn(benchmark::State& state, int messageIndex) {
    Keeper keeper;
    const std::vector<std::string> messages = recording("nao-type0.txt");
    for (int i = 0; i < messageIndex; ++i)
        keeper.think(messages[i]);
    const std::string message = inPlayOn(messages[messageIndex]);
    measured(state, [&] { keeper.think(message); });
}

// Message 4 carries vision (four flags, the ball, 17 lines); message 60 does not.
void BM_GoalkeeperThinkCycleVision(benchmark::State& state) { thinkOn(state, 3); }
BENCHMARK(BM_GoalkeeperThinkCycleVision);

void BM_GoalkeeperThinkCycleWithoutVision(benchmark::State& state) { thinkOn(state, 59); }
BENCHMARK(BM_GoalkeeperThinkCycleWithoutVision);

// Both teams spread over the field, every player seen this cycle, standing and facing the way it
// plays; the keeper on its line.
void fillField(WorldModel& model, float gameTime) {
    static constexpr std::array<std::array<float, 2>, 11> formation = {{
        {-14.3f, 0.0f},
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
    model.mySelf->setGlobalPosition(Vector(formation[0][0], formation[0][1], 0.45f));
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

void BM_GoalkeeperHeldDiveFullField(benchmark::State& state) {
    Keeper keeper;
    WorldModel& model = *keeper.agent.WM;
    fillField(model, 300.0f);
    model.playMode = PM_PLAY_ON;
    model.mySelf->setAccellerator(Vector(9.8f, 0.0f, 0.0f));  // lying on its left side
    model.ball->setGlobalPosition(Vector(14.0f, -9.5f, 0.04f));
    model.ball->setVelocity(Vector());
    Decision::anyThingToDoOne = true;
    keeper.de.diveFreeze = true;
    Dive& dive = *keeper.agent.dive;
    measured(state, [&] {
        keeper.agent.bControl.adjustJoints();
        dive.diveState = 0;
        keeper.de.decision();
        keeper.send();
    });
    Decision::anyThingToDoOne = false;
}
BENCHMARK(BM_GoalkeeperHeldDiveFullField);

}  // namespace
