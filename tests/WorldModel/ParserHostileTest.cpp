// The parser on malformed and hostile text: nothing is read out of bounds, and a reading that
// cannot be read in full leaves the model as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/AgentConfig.h"
#include "Support/ModelChecks.h"
#include "Support/Recording.h"
#include "WorldModel/WorldModel.h"

namespace {

// A model that has read real messages: side, number, flags, ball, own arms, joints and feet.
class HostileMessages : public ::testing::Test {
protected:
    void SetUp() override {
        setAgentConfig(9, "Probe");
        model = std::make_unique<WorldModel>();
        const std::vector<std::string> messages = readRecording("nao-type0.txt");
        for (int i = 0; i < 12; ++i)
            model->parse(messages[i]);
        model->parse("(GS (t 7.00))(hear Probe 7.00 0.10 u03rc12)");
        ASSERT_EQ(model->ourSide, SIDE_LEFT);
        ASSERT_EQ(model->fastestTeammateUnum, 3);
    }

    std::unique_ptr<WorldModel> model;
};

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

TEST_F(HostileMessages, LeaveTheModelAsItWas) {
    const std::string longWord = repeated('F', 100000);
    const std::vector<std::string> messages = {
        // Empty, cut off, or shorter than any perceptor name.
        "",
        "(",
        ")",
        "x",
        "()",
        "( )",
        "(G",
        "(H",
        "(S",
        "(h",
        "(GS",
        "(GS (t 5.00)",
        "(GS (t 5.00) (pm PlayOn",
        repeated('(', 100000),
        repeated('(', 50000) + repeated(')', 50000),
        repeated(')', 1000),
        // Numbers that cannot be read, are not finite or do not fit.
        "(GS (t nan))",
        "(GS (t inf))",
        "(GS (t -inf))",
        "(GS (t 1e39))",
        "(GS (t 1.5x))",
        "(GS (t ))",
        "(GS (t 1 2))",
        "(GS (t (5)))",
        "(GS (t 5,00))",
        "(GS (t 0x10))",
        std::string("(GS (t 5.\0 0))", 14),
        "(GS (unum 99999999999))",
        "(GS (unum 0))",
        "(GS (unum 12))",
        "(GS (unum -9))",
        "(GS (unum 9.5))",
        "(GS (team middle))",
        "(GS (team))",
        "(GS (sl 99999999999))",
        "(GS (sr -))",
        "(GS (pm))",
        // Joints outside the table, or without a readable angle.
        "(HJ (n laj5) (ax 3.00))",
        "(HJ (n hj3) (ax 3.00))",
        "(HJ (n hj0) (ax 3.00))",
        "(HJ (n llj8) (ax 3.00))",
        "(HJ (n xlj1) (ax 3.00))",
        "(HJ (n lxj1) (ax 3.00))",
        "(HJ (n laj10) (ax 3.00))",
        "(HJ (n lajx) (ax 3.00))",
        "(HJ (n laj1) (ax nan))",
        "(HJ (n laj1) (ax 1e39))",
        "(HJ (n laj1))",
        "(HJ (ax 3.00))",
        "(HJ (n) (ax 3.00))",
        // Inertial and foot readings with a missing or bad component.
        "(GYR (n torso) (rt 1 2))",
        "(GYR (n torso) (rt 1 2 inf))",
        "(GYR (n torso) (rt 1 2 3 4))",
        "(GYR (n torso))",
        "(GYR (n torso) (rt 0 -3e38 0))",
        "(ACC (n torso) (a 1 2 nan))",
        "(ACC (n torso) (a 1e39 0 0))",
        "(FRP (n rf) (c 1 2 3) (f 1 2 nan))",
        "(FRP (n xf) (c 1 2 3) (f 1 2 3))",
        "(FRP (n rf) (c 1 2 3))",
        "(FRP (n rf2) (c 1 2 3) (f 1 2 3))",
        "(FRP (c 1 2 3) (f 1 2 3))",
        // Vision entries that name nothing known or carry no full position.
        "(See (F3L (pol 1 2 3)) (F1X (pol 1 2 3)) (G1LL (pol 1 2 3)) (X (pol 1 2 3)) (f1l (pol 1 2 3)))",
        "(See (F1L (pol 1 2)) (G1R (pol 1 2 3 4)) (F2L (pol a b c)) (F1R pol 1 2 3) (G2R))",
        "(See (B (pol 1 nan 3)))",
        "(See (B))",
        "(See (B (pol 1e39 0 0)))",
        "(See (L (pol 1 2 3)))",
        "(See (mypos 1 2))",
        "(See (ballpos inf 0 0))",
        "(See F1L)",
        "(See (" + longWord + " (pol 1 2 3)))",
        // Farther than anything on a field can be seen.
        "(See (F1L (pol 1000.01 0 0)) (B (pol -3e38 0 0)) (L (pol 1 0 0) (pol 3e38 0 0)))",
        // Players without team, number or part, or with a number outside the team.
        "(See (P (team Probe) (id 4)))",
        "(See (P (team Probe) (id 0) (head (pol 1 0 0))))",
        "(See (P (team Probe) (id 99999999999) (head (pol 1 0 0))))",
        "(See (P (id 4) (head (pol 1 0 0))))",
        "(See (P (team Probe) (head (pol 1 0 0))))",
        "(See (P (team Probe) (id 4) (tail (pol 1 0 0))))",
        "(See (P (team Probe) (id 4) (head (pol 1 0))))",
        "(See (P (team) (id 4) (head (pol 1 0 0))))",
        "(See (P (team Probe) (id 4) (head 1 0 0)))",
        "(See (P (team Probe) (id 4) (head (pol 3e38 0 0))))",
        // Heard messages that are cut short or carry no uniform number.
        "(hear)",
        "(hear Probe)",
        "(hear Probe 0.00 self)",
        "(hear Probe 0.00 self u0)",
        "(hear Probe 0.00 self u09rc04 extra)",
        "(hear Probe 0.00 (self) u09rc04)",
        "(hear Probe 0.00 self uABrc04)",
        "(hear Tolvarine 0.00 0.03 u05rc10)",
        // Unknown perceptors and over-long names.
        "(" + longWord + ")",
        "(GS (" + longWord + " 1))",
        "(AgentState (temp 32))",
        "(TCH (n bumper) (val 1))",
    };
    const std::string before = modelState(*model);
    for (const std::string& message : messages) {
        SCOPED_TRACE(message.substr(0, 80));
        model->parse(message);
        EXPECT_EQ(modelState(*model), before);
        EXPECT_EQ(unsoundFields(*model), std::vector<std::string>());
    }
}

TEST_F(HostileMessages, WhatWasReadBeforeACutStays) {
    const Vector gyroscope = model->mySelf->getGyrVector();
    model->parse("(GS (t 5.00))(HJ (n laj1) (ax 12.00))(GYR (n torso) (rt 50.00 0 0)");
    EXPECT_EQ(model->gameTime, 5.0f);
    EXPECT_EQ(model->mySelf->handJoints[0][0].getAngle(), 12.0f);
    EXPECT_EQ(model->mySelf->getGyrVector(), gyroscope);
}

TEST_F(HostileMessages, EachPlayerEntryNeedsItsOwnTeamAndNumber) {
    model->parse("(GS (t 8.00))(See (P (team Probe) (id 3) (head (pol 1.00 0.00 0.00))) "
                 "(P (id 4) (head (pol 2.00 0.00 0.00))) (P (team Other) (lfoot (pol 3.00 0.00 0.00))))");
    EXPECT_EQ(model->player[SIDE_LEFT][2].headLastTimeSeen, 8.0f);
    // Neither the team of the first entry nor its number carry over to the next ones.
    for (const auto& row : model->player)
        for (const Player& p : row)
            if (&p != &model->player[SIDE_LEFT][2]) {
                EXPECT_NE(p.getLastTimeSeen(), 8.0f) << p.getTeamSide() << " " << p.getPlayerNumber();
                EXPECT_NE(p.headLastTimeSeen, 8.0f);
                EXPECT_NE(p.leftFootLastTimeSeen, 8.0f);
            }
}

TEST(HostileMessagesBeforeTheSideIsKnown, SeenPlayersAreIgnored) {
    setAgentConfig(9, "Probe");
    WorldModel model;
    model.parse("(GS (t 1.00))(See (P (team Probe) (id 4) (head (pol 1.00 0.00 0.00))) "
                "(P (team Other) (id 4) (head (pol 1.00 0.00 0.00))))");
    for (const auto& row : model.player)
        for (const Player& p : row)
            EXPECT_EQ(p.getLastTimeSeen(), -1000.0f);
    EXPECT_EQ(unsoundFields(model), std::vector<std::string>());
}
