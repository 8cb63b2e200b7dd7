// Cost of one whole think cycle as the player's main loop runs it on a server message, without
// the socket: the world-model update, the joint controllers taking the sensed angles, the
// decision with the arbiter and the skill it runs, the 24 speed commands and the finished
// effector message, with the heap allocations made inside the timed loop once the player is warm
// (expected: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Agent/AdvancedAgent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/FeedBack.h"
#include "BenchSupport.h"
#include "Command/Command.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "Utilities/Say.h"
#include "WorldModel/WorldModel.h"

namespace {

// The player as its constructor and the entry point wire it, minus the link: a world model bound
// to the body controller, and the skills, the arbiter and the decision reaching the agent through
// the class-wide pointers.
class Player {
public:
    explicit Player(int uniformNumber) {
        configureAgent(uniformNumber, "Probe", 0);
        configureShipped();
        agent.WM = std::make_unique<WorldModel>();
        agent.bControl.setWorldModel(agent.WM.get());
        agent.bControl.bindJoints(*agent.WM);
        BasicAction::agent = &agent;
        Actions::agent = &agent;
        FeedBack::agent = &agent;
        Decision::advancedAgent = &agent;
        Say::advancedAgent = &agent;
    }
    ~Player() {
        BasicAction::agent = nullptr;
        Actions::agent = nullptr;
        FeedBack::agent = nullptr;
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

// The recorded message with its play mode replaced.
std::string inMode(std::string message, const std::string& mode) {
    const std::string recorded = "(pm BeforeKickOff)";
    const auto at = message.find(recorded);
    if (at != std::string::npos)
        message.replace(at, recorded.size(), "(pm " + mode + ")");
    return message;
}

void thinkOn(benchmark::State& state, int uniformNumber, int messageIndex, const std::string& mode,
             int warmCycles) {
    Player player(uniformNumber);
    const std::vector<std::string> messages = recording("nao-type0.txt");
    // The start of the recording: number and side arrive, the flags are placed.
    for (int i = 0; i < messageIndex; ++i)
        player.think(messages[i]);
    if (!player.model().setFlagCheck) {
        state.SkipWithError("the start of the recording did not place the flags");
        return;
    }
    const std::string message = inMode(messages[messageIndex], mode);
    for (int i = 0; i < warmCycles; ++i)
        player.think(message);
    measured(state, [&] { player.think(message); });
}

// Before kick-off, player 9: every skill stopped, the beam to the start position and the plain
// stance solved by the leg inverse kinematics. Message 4 is the first after the beam: vision of
// four flags, the ball, the robot's own lower arms and 17 field lines.
void BM_ThinkCycleVision(benchmark::State& state) { thinkOn(state, 9, 3, "BeforeKickOff", 0); }
BENCHMARK(BM_ThinkCycleVision);

// Message 60: no vision, so no localisation.
void BM_ThinkCycleWithoutVision(benchmark::State& state) { thinkOn(state, 9, 59, "BeforeKickOff", 0); }
BENCHMARK(BM_ThinkCycleWithoutVision);

// The own kick-in, player 10, its wait over: the head held down and the set-play kick through
// the arbiter every cycle.
void BM_ThinkCycleSetPlayKick(benchmark::State& state) { thinkOn(state, 10, 59, "KickIn_Left", 250); }
BENCHMARK(BM_ThinkCycleSetPlayKick);

}  // namespace
