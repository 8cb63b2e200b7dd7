// The beams after a goal on a real link: the decision sends separate beam messages in the middle
// of a cycle, and each waits for one server message, which the world model takes before the cycle
// goes on. The server answers every message of the agent with exactly one message.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Agent/AdvancedAgent.h"
#include "Decision/Decision.h"
#include "Support/CoutCapture.h"
#include "Support/EffectorText.h"
#include "Support/LockstepServer.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"
#include "Utilities/Names.h"
#include "WorldModel/WorldModel.h"

namespace {

// Message i carries game time i seconds, so the time the agent last read tells which message it was.
std::string serverMessage(int index, PlayMode mode) {
    const std::string time = std::to_string(index) + ".00";
    return "(time (now " + time + "))(GS (unum 7) (team left) (t " + time + ") (pm " +
           std::string(getPlayModeStr(mode)) + "))";
}

// One pass of the player's main loop after the receive: update, decide, answer.
void thinkAndAnswer(AdvancedAgent& agent, Decision& decision) {
    agent.WM->update(agent.msg);
    agent.bControl.adjustJoints();
    decision.decision();
    agent.bControl.makeCommand(*agent.command);
    agent.command->setFinal();
    agent.connection->sendMessage(agent.command->getFinal());
    agent.command->clear();
}

TEST(BeamLink, SeparateBeamsAfterEachGoalAndTheMessagesTheyConsume) {
    // Own kick-off and own kick-in clear the beam count, so each goal after them gets its
    // separate beams: two a cycle after our goal, one after theirs, until ten beams are counted.
    struct Cycle {
        PlayMode mode;
        int separateBeams;
    };
    const std::vector<Cycle> cycles = {
        {PM_BEFORE_KICK_OFF, 0}, {PM_KICK_OFF_LEFT, 0}, {PM_PLAY_ON, 0},    {PM_GOAL_LEFT, 2},
        {PM_GOAL_LEFT, 2},       {PM_GOAL_LEFT, 2},     {PM_GOAL_LEFT, 0},  {PM_GOAL_LEFT, 0},
        {PM_KICK_IN_LEFT, 0},    {PM_GOAL_RIGHT, 1},    {PM_GOAL_RIGHT, 1}, {PM_GOAL_RIGHT, 1},
        {PM_GOAL_RIGHT, 1},      {PM_GOAL_RIGHT, 1},    {PM_GOAL_RIGHT, 0},
    };
    const std::string beam = "(beam -5 4.5 0)";  // Formation/Beam/p7

    // Every message the server sends from now on carries this mode; it is set to the next
    // cycle's mode once a cycle has read its message, so the answer to the cycle's own message
    // carries it (and so do the answers to its separate beams).
    std::atomic<PlayMode> nextMode = cycles.front().mode;
    LockstepServer server([&](int index) { return serverMessage(index, nextMode.load()); });

    SkillBody body;
    body.playAs(7);
    AdvancedAgent& agent = body.agent;
    Decision decision;
    const CoutCapture quiet;  // the link's greeting and the play-on lines
    Seams seams;
    seams.fake("Decision::halfBack");  // its claim of the ball would go into the kick-in's message
    agent.connection = std::make_unique<Connection>("127.0.0.1", server.port());
    ASSERT_TRUE(agent.connection->init());

    std::vector<float> timeRead;  // the game time the world model holds after each cycle
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        ASSERT_TRUE(agent.connection->getMessage(agent.msg)) << "cycle " << i << ": no message to read";
        nextMode = i + 1 < cycles.size() ? cycles[i + 1].mode : cycles[i].mode;
        thinkAndAnswer(agent, decision);
        timeRead.push_back(agent.WM->gameTime);
    }
    agent.connection.reset();
    const std::vector<std::string> sent = server.finish();

    // Walk through what the agent sent: per cycle its separate beams, then the cycle's own
    // message with the 24 joints, whose beam part is there only when no separate beam took it.
    std::size_t at = 0;
    int beamsAfterOurGoal = 0;
    int beamsAfterTheirGoal = 0;
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        SCOPED_TRACE("cycle " + std::to_string(i));
        for (int b = 0; b < cycles[i].separateBeams; ++b, ++at) {
            ASSERT_LT(at, sent.size());
            EXPECT_EQ(sent[at], beam);
        }
        if (cycles[i].mode == PM_GOAL_LEFT)
            beamsAfterOurGoal += cycles[i].separateBeams;
        if (cycles[i].mode == PM_GOAL_RIGHT)
            beamsAfterTheirGoal += cycles[i].separateBeams;
        ASSERT_LT(at, sent.size());
        const std::string& own = sent[at];
        EXPECT_EQ(jointParts(own).size(), jointOrder.size()) << own;
        const bool beams = cycles[i].mode == PM_BEFORE_KICK_OFF || cycles[i].mode == PM_GOAL_LEFT ||
                           cycles[i].mode == PM_GOAL_RIGHT;
        EXPECT_EQ(afterJointParts(own), beams && cycles[i].separateBeams == 0 ? beam : "") << own;
        // The last message read before the cycle's own answer is the answer to the message
        // before it: message number `at`, read in the middle of the cycle after a separate beam.
        EXPECT_EQ(timeRead[i], static_cast<float>(at));
        ++at;
    }
    EXPECT_EQ(at, sent.size()) << "nothing else was sent";
    EXPECT_EQ(beamsAfterOurGoal, 6);
    EXPECT_EQ(beamsAfterTheirGoal, 5);
}

}  // namespace
