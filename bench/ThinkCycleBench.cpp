// Cost of one whole think cycle as the player's main loop runs it on a server message, without
// the socket: the world-model update, the joint controllers taking the sensed angles, the
// decision with the arbiter and the skill it runs, the 24 speed commands and the finished
// effector message, with the heap allocations made inside the timed loop once the player is warm
// (expected: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <streambuf>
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
    explicit Player(int uniformNumber, const std::string& team = "Probe") {
        configureAgent(uniformNumber, team, 0);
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

// The same for the kick-off taker, player 11, past its first beams: unbeamed, head down, it judges
// where it stands from the heading and the ball in every vision cycle.
void BM_ThinkCycleKickOffTakerVision(benchmark::State& state) { thinkOn(state, 11, 3, "BeforeKickOff", 20); }
BENCHMARK(BM_ThinkCycleKickOffTakerVision);

// Message 60: no vision, so no localisation.
void BM_ThinkCycleWithoutVision(benchmark::State& state) { thinkOn(state, 9, 59, "BeforeKickOff", 0); }
BENCHMARK(BM_ThinkCycleWithoutVision);

// The own kick-in, player 10, its wait over: the head held down and the set-play kick through
// the arbiter every cycle.
void BM_ThinkCycleSetPlayKick(benchmark::State& state) { thinkOn(state, 10, 59, "KickIn_Left", 250); }
BENCHMARK(BM_ThinkCycleSetPlayKick);

// Play on, player 9 of team Tolvarine 1.6 m behind the ball at the centre, facing +x, with its
// teammate 10 and all eleven opponents in view (tests/data/server-messages/field-two-teams.txt:
// 90 messages recorded from the reference server for a robot standing there, both teams of the
// shipped agent on the field, 9 s after the start). Each cycle the dribble probes the ball's path
// six times with the interception calculator over the 22 players; opponent 10 stands on the path,
// so the walk heads for a side-step point. The decision's distance and angle lines go to a
// stream that drops them.
class DroppedOutput : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Writes a buffer larger than every cache, so that the next cycle finds none of its code and data
// cached: as a player's cycle finds them in a match, where two dozen processes share the cores
// between its cycles.
void evictCaches() {
    constexpr std::size_t evictionBytes = std::size_t{64} << 20;
    constexpr std::size_t lineBytes = 64;
    static std::vector<char> buffer(evictionBytes);
    for (std::size_t i = 0; i < buffer.size(); i += lineBytes)
        buffer[i] = static_cast<char>(buffer[i] + 1);
    benchmark::ClobberMemory();
}

void dribbleOn(benchmark::State& state, bool everyMessage, bool cold = false) {
    DroppedOutput dropped;
    std::streambuf* const shown = std::cout.rdbuf(&dropped);
    {
        Player player(9, "Tolvarine");
        // Number and side arrive in the third message of a connection: the start of another
        // recording of player 9 on the left, up to its first vision.
        const std::vector<std::string> start = recording("nao-type0.txt");
        for (int i = 0; i < 3; ++i)
            player.think(start[i]);
        std::vector<std::string> field = recording("field-two-teams.txt");
        for (std::string& message : field)
            message = inMode(message, "PlayOn");
        if (!everyMessage) {
            const auto vision = std::find_if(field.begin(), field.end(), [](const std::string& m) {
                return m.find("(See") != std::string::npos;
            });
            field.assign(1, *vision);
        }
        std::size_t next = 0;
        const auto cycle = [&] {
            player.think(field[next]);
            next = (next + 1) % field.size();
        };
        for (std::size_t i = 0; i < 2 * field.size() + 50; ++i)
            cycle();
        if (cold) {
            evictCaches();  // its buffer is made here, outside the count
            const long before = allocationCount();
            for (auto _ : state) {
                state.PauseTiming();
                evictCaches();
                state.ResumeTiming();
                cycle();
            }
            state.counters["allocs/iter"] = benchmark::Counter(
                static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
        } else {
            measured(state, cycle);
        }
    }
    std::cout.rdbuf(shown);
}

// One vision message over and over: localisation, 22 players to place, the six probes.
void BM_ThinkCycleDribblingVision(benchmark::State& state) { dribbleOn(state, false); }
BENCHMARK(BM_ThinkCycleDribblingVision);

// The 90 messages in turn, vision in every third.
void BM_ThinkCycleDribbling(benchmark::State& state) { dribbleOn(state, true); }
BENCHMARK(BM_ThinkCycleDribbling);

// The same, every cycle starting with no cache holding anything of the player.
// A fixed number of cycles, since the eviction before each takes a hundred times the cycle.
void BM_ThinkCycleDribblingCold(benchmark::State& state) { dribbleOn(state, true, true); }
BENCHMARK(BM_ThinkCycleDribblingCold)->Iterations(3000);

}  // namespace
