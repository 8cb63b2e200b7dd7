// Cost of one whole think cycle as the player's main loop runs it on a server message, without
// the socket: the world-model update, the joint controllers taking the sensed angles, the
// decision, the 24 speed commands and the finished effector message, with the heap allocations
// made inside the timed loop once the player is warm (expected: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Agent/AdvancedAgent.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "Decision/Decision.h"
#include "Utilities/Say.h"
#include "WorldModel/WorldModel.h"

namespace {

// The player as its constructor and the entry point wire it, minus the link: a world model bound
// to the body controller, and the decision reaching the agent through the class-wide pointers.
class Player {
public:
    Player() {
        configureAgent(9, "Probe", 0);
        configureWorldModel();
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        Decision::advancedAgent = &agent;
        Say::advancedAgent = &agent;
    }
    ~Player() {
        Decision::advancedAgent = nullptr;
        Say::advancedAgent = nullptr;
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // One pass of the main loop on a received message; the message is built but not sent.
    void think(const std::string& message) {
        agent.WM->update(message);
        agent.bControl.adjustJoints();
        de.decision();
        agent.bControl.makeCommand(*agent.command);
        agent.command->setFinal();
        benchmark::DoNotOptimize(agent.command->getFinal().data());
        agent.command->clear();
    }

    [[nodiscard]] const WorldModel& model() const { return *agent.WM; }

private:
    AdvancedAgent agent;
    Decision de;
};

void thinkOn(benchmark::State& state, int messageIndex) {
    Player player;
    const std::vector<std::string> messages = recording("nao-type0.txt");
    // The start of the recording: number and side arrive, the flags are placed.
    for (int i = 0; i < messageIndex; ++i)
        player.think(messages[i]);
    if (!player.model().setFlagCheck) {
        state.SkipWithError("the start of the recording did not place the flags");
        return;
    }
    const std::string& message = messages[messageIndex];
    measured(state, [&] { player.think(message); });
}

// Message 4: the first after the beam; vision of four flags, the ball, the robot's own lower
// arms and 17 field lines.
void BM_ThinkCycleVision(benchmark::State& state) { thinkOn(state, 3); }
BENCHMARK(BM_ThinkCycleVision);

// Message 60: no vision, so no localisation.
void BM_ThinkCycleWithoutVision(benchmark::State& state) { thinkOn(state, 59); }
BENCHMARK(BM_ThinkCycleWithoutVision);

}  // namespace
