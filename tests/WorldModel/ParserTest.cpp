// The perceptor parser on literal server text: each row is a message and what the model holds
// after it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Support/AgentConfig.h"
#include "WorldModel/WorldModel.h"

namespace {

// The check gets a const model, so it can look at what parsing left behind but not change it. An
// ASSERT that fails inside it leaves only that lambda, and the following rows still run.
struct Row {
    const char* message;
    std::function<void(const WorldModel&)> expect;
};

// Each row gets its own model, so no reading, side or filter state carries over and rows can be
// reordered freely. A row that needs earlier state, such as a game time or a first accelerometer
// reading, has to put it in the same message. The team name decides which seen players and heard
// messages count as our own.
void runRows(const std::vector<Row>& rows, const std::string& teamName = "Tolvarine") {
    for (const Row& row : rows) {
        // The checks sit in lambdas far from this loop, so the trace is what ties a failure to its
        // message.
        SCOPED_TRACE(row.message);
        setAgentConfig(9, teamName);
        WorldModel model;
        model.parse(row.message);
        row.expect(model);
    }
}

// The tolerance covers float rounding, since polar readings pass through sines and cosines and
// gyroscope rates are multiplied by 0.02.
void expectNear(const Vector& v, float x, float y, float z) {
    EXPECT_NEAR(v.getX(), x, 1e-5);
    EXPECT_NEAR(v.getY(), y, 1e-5);
    EXPECT_NEAR(v.getZ(), z, 1e-5);
}

}  // namespace

TEST(Parser, GameState) {
    runRows({
        {"(time (now 12.30))(GS (t 0.00) (pm BeforeKickOff))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.gameTime, 0.0f);
             EXPECT_EQ(m.playMode, PM_BEFORE_KICK_OFF);
         }},
        {"(GS (unum 7) (team right) (t 3.46) (pm PlayOn) (sl 1) (sr 2))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.ourSide, SIDE_RIGHT);
             EXPECT_EQ(m.mySelf->getTeamSide(), SIDE_RIGHT);
             EXPECT_EQ(m.oppGoals, 1);
             EXPECT_EQ(m.ourGoals, 2);
             EXPECT_TRUE(m.isInit);
             EXPECT_EQ(m.mySelf->getPlayerNumber(), 7);
             EXPECT_EQ(m.gameTime, 3.46f);
             EXPECT_EQ(m.playMode, PM_PLAY_ON);
         }},
        // The recorded server's order: scores first, unum and team only once.
        {"(GS (unum 9) (team left) (sl 3) (sr 0) (t 12.34) (pm KickOff_Left))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.ourSide, SIDE_LEFT);
             EXPECT_EQ(m.ourGoals, 3);
             EXPECT_EQ(m.oppGoals, 0);
             EXPECT_EQ(m.playMode, PM_KICK_OFF_LEFT);
         }},
        // Before the side is known either score counts as the other team's.
        {"(GS (sl 1))", [](const WorldModel& m) { EXPECT_EQ(m.oppGoals, 1); }},
        {"(GS (sr 1))", [](const WorldModel& m) { EXPECT_EQ(m.oppGoals, 1); }},
        {"(GS (pm Goal_Left))", [](const WorldModel& m) { EXPECT_EQ(m.playMode, PM_GOAL_LEFT); }},
        {"(GS (pm goal_kick_left))", [](const WorldModel& m) { EXPECT_EQ(m.playMode, PM_GOAL_KICK_LEFT); }},
        {"(GS (pm GameOver))", [](const WorldModel& m) { EXPECT_EQ(m.playMode, PM_BEFORE_KICK_OFF); }},
        {"(GS (pm pass_right))", [](const WorldModel& m) { EXPECT_EQ(m.playMode, PM_FREE_KICK_RIGHT); }},
        {"(GS (pm NONE))", [](const WorldModel& m) { EXPECT_EQ(m.playMode, PM_ILLEGAL); }},
        // An unreadable reading is skipped; the others of the same perceptor are still read.
        {"(GS (t x1) (pm PlayOn) (unum 99999999999) (sl 2))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.gameTime, 0.0f);
             EXPECT_EQ(m.playMode, PM_PLAY_ON);
             EXPECT_FALSE(m.isInit);
             EXPECT_EQ(m.oppGoals, 2);
         }},
    });
}

TEST(Parser, TopLevelExpressionsFollowEachOtherDirectly) {
    runRows({
        // A blank between top-level expressions ends the message.
        {"(GS (t 1.00)) (GYR (n torso) (rt 50.00 0.00 0.00))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.gameTime, 1.0f);
             // If the parser went on past the blank, the rate of 50 would show up here as 1.0 in
             // x.
             EXPECT_EQ(m.mySelf->getGyrVector(), Vector());
         }},
        // A perceptor the parser does not know is skipped, and what follows is read.
        {"(AgentState (temp 32) (battery 80))(See (F1L (pol 10.00 0.00 0.00)))(GS (t 2.00))",
         [](const WorldModel& m) {
             // The unknown perceptor holds nested parentheses, so skipping it has to end at its
             // own closing one; only then are both the vision and the game state after it found.
             EXPECT_TRUE(m.visionThisCycle);
             EXPECT_NEAR(m.flag[0].getCameraPosition().getX(), 10.0, 1e-5);
             EXPECT_EQ(m.gameTime, 2.0f);
         }},
        {"(TCH (n bumper) (val 1))(GYR (n torso) (rt 50.00 -100.00 25.00))",
         [](const WorldModel& m) { expectNear(m.mySelf->getGyrVector(), 1.0f, -2.0f, 0.5f); }},
    });
}

TEST(Parser, InertialSensorsJointsAndFeet) {
    runRows({
        // Degrees per second become degrees per 20 ms cycle.
        {"(GYR (n torso) (rt 0.19 -0.00 50.00))",
         [](const WorldModel& m) { expectNear(m.mySelf->getGyrVector(), 0.0038f, 0.0f, 1.0f); }},
        // The first reading filters to far below gravity and resets; a later one that would
        // reach 12.5 resets as well, one that reaches 11.76 is kept.
        {"(ACC (n torso) (a 0.00 0.00 9.81))",
         [](const WorldModel& m) { EXPECT_EQ(m.mySelf->getAccellerator(), Vector(0, 0, 9.8f)); }},
        {"(ACC (n torso) (a 0 0 0))(ACC (n torso) (a 0.00 0.00 36.80))",
         [](const WorldModel& m) { EXPECT_EQ(m.mySelf->getAccellerator(), Vector(0, 0, 9.8f)); }},
        {"(ACC (n torso) (a 0 0 0))(ACC (n torso) (a 0.00 0.00 29.42))",
         [](const WorldModel& m) { EXPECT_NEAR(m.mySelf->getAccellerator().getZ(), 11.762, 1e-5); }},
        {"(HJ (n laj3) (ax -12.50))(HJ (n rlj7) (ax 4.00))(HJ (n hj2) (ax 30.00))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.mySelf->handJoints[0][2].getAngle(), -12.5f);
             EXPECT_EQ(m.mySelf->handJoints[0][2].getName(), "lae3");
             EXPECT_EQ(m.mySelf->legJoints[1][6].getAngle(), 4.0f);
             EXPECT_EQ(m.mySelf->headJoints[1].getAngle(), 30.0f);
         }},
        // Other layouts than the server's own read alike: the lists in either order, other blanks,
        // a name given twice (the last counts), an angle that is not a number, a list cut off.
        {"(HJ (ax 1.50) (n laj1))(HJ  (n laj2)  (ax 2.50) )(HJ (n laj3) (ax 3.50) (n laj4))"
         "(HJ (n rlj1) (ax 1.5x))(HJ (n rlj2) (ax 2.5 6))(HJ (n rlj3) (ax 3.50) x)(HJ (n rlj4) (ax 4.50)",
         [](const WorldModel& m) {
             EXPECT_EQ(m.mySelf->handJoints[0][0].getAngle(), 1.5f);
             EXPECT_EQ(m.mySelf->handJoints[0][1].getAngle(), 2.5f);
             EXPECT_EQ(m.mySelf->handJoints[0][2].getAngle(), 0.0f);
             EXPECT_EQ(m.mySelf->handJoints[0][3].getAngle(), 3.5f);
             EXPECT_EQ(m.mySelf->legJoints[1][0].getAngle(), 0.0f);
             EXPECT_EQ(m.mySelf->legJoints[1][1].getAngle(), 0.0f);
             EXPECT_EQ(m.mySelf->legJoints[1][2].getAngle(), 3.5f);
             EXPECT_EQ(m.mySelf->legJoints[1][3].getAngle(), 0.0f);
         }},
        {"(GS (t 5.00))(FRP (n rf) (c 0.01 0.02 -0.01) (f 1.50 0.20 22.00))",
         [](const WorldModel& m) {
             const FRP& right = m.mySelf->getRightFRP();
             expectNear(right.getCenter(), 0.01f, 0.02f, -0.01f);
             expectNear(right.getForce(), 1.5f, 0.2f, 22.0f);
             EXPECT_EQ(right.getLastTimeSensed(), 5.0);
             EXPECT_EQ(m.mySelf->getLeftFRP().getForce(), Vector());
         }},
    });
}

TEST(Parser, Vision) {
    runRows({
        {"(GS (t 1.00))(See (F2R (pol 10.00 20.00 -5.00)) (G2L (pol 3.00 0.00 0.00)))",
         [](const WorldModel& m) {
             EXPECT_TRUE(m.visionThisCycle);
             EXPECT_EQ(m.flag[3].getCameraPosition(), Vector(10.0, 20.0, -5.0, SPHERICAL));
             EXPECT_EQ(m.flag[3].getLastTimeSeen(), 1.0f);
             expectNear(m.flag[5].getCameraPosition(), 3.0f, 0.0f, 0.0f);
             EXPECT_EQ(m.flag[0].getLastTimeSeen(), -1000.0f);
         }},
        // Other layouts than the server's own read alike: other blanks, a list before the position,
        // a line with a third end (passed over).
        {"(GS (t 1.00))(See (F2R  (pol 10 20 -5)) (G2L (pol 3 0 0 ) ) (B (q 1) (pol 2 0 0))"
         " (L (pol 1 0 0)  (pol 1 90 0)) (L (pol 1 0 0) (pol 1 90 0) (pol 5 0 0)))",
         [](const WorldModel& m) {
             EXPECT_EQ(m.flag[3].getCameraPosition(), Vector(10.0, 20.0, -5.0, SPHERICAL));
             expectNear(m.flag[5].getCameraPosition(), 3.0f, 0.0f, 0.0f);
             expectNear(m.ball->getCameraPosition(), 2.0f, 0.0f, 0.0f);
             ASSERT_EQ(m.fieldLine.size(), 2u);
             expectNear(m.fieldLine[1].getSecondPoint().getCameraPosition(), 0.0f, 1.0f, 0.0f);
         }},
        {"(GS (t 1.00))(See (B (pol 2.00 0.00 0.00)) (L (pol 1.00 0.00 0.00) (pol 1.00 90.00 0.00)))",
         [](const WorldModel& m) {
             expectNear(m.ball->getCameraPosition(), 2.0f, 0.0f, 0.0f);
             EXPECT_EQ(m.ball->getLastTimeSeen(), 1.0f);
             ASSERT_EQ(m.fieldLine.size(), 1u);
             expectNear(m.fieldLine[0].getSecondPoint().getCameraPosition(), 0.0f, 1.0f, 0.0f);
             EXPECT_EQ(m.fieldLine[0].getFirstPoint().getLastTimeSeen(), 1.0f);
         }},
        // A server that reveals positions sends them in the vision.
        {"(See (mypos -3.00 0.10 0.45) (ballpos 1.00 2.00 0.04))",
         [](const WorldModel& m) {
             expectNear(m.mySelf->getServerMypos(), -3.0f, 0.1f, 0.45f);
             expectNear(m.ball->getServerBallPos(), 1.0f, 2.0f, 0.04f);
         }},
    });
}

TEST(Parser, SeenPlayersAreFiledByTeamAndNumber) {
    runRows({
        {"(GS (team right) (t 2.00))(See (P (team Tolvarine) (id 4) (head (pol 2.00 0.00 0.00)) "
         "(lfoot (pol 3.00 0.00 0.00))) (P (team Other) (id 4) (rfoot (pol 5.00 0.00 0.00))))",
         [](const WorldModel& m) {
             // The team word is compared with the configured name, which gives our side, right;
             // another name gives the opposite side. The number 4 becomes index 3. Both entries
             // use the same number, so a mix-up of the two teams would show.
             const Player& mate = m.player[SIDE_RIGHT][3];
             expectNear(mate.headPosition, 2.0f, 0.0f, 0.0f);
             EXPECT_EQ(mate.headLastTimeSeen, 2.0f);
             expectNear(mate.leftFootPosition, 3.0f, 0.0f, 0.0f);
             expectNear(mate.getCameraPosition(), 2.0f, 0.0f, 0.0f);  // the first part listed
             EXPECT_EQ(mate.getLastTimeSeen(), 2.0f);
             const Player& opponent = m.player[SIDE_LEFT][3];
             expectNear(opponent.rightFootPosition, 5.0f, 0.0f, 0.0f);
             expectNear(opponent.getCameraPosition(), 5.0f, 0.0f, 0.0f);
             EXPECT_EQ(opponent.getTeamSide(), SIDE_LEFT);
             EXPECT_EQ(opponent.getPlayerNumber(), 4);
         }},
        {"(GS (team left) (t 2.00))(See (P (team Tolvarine) (id 12) (head (pol 2.00 0.00 0.00))))",
         [](const WorldModel& m) {
             // All records of both teams are checked, so a sighting filed under a wrong number or
             // side is caught as well.
             for (const auto& row : m.player)
                 for (const Player& p : row)
                     EXPECT_EQ(p.getLastTimeSeen(), -1000.0f);
         }},
    });
}

TEST(Parser, HeardTeamMessages) {
    // Builds the check for one row. The values -1, 9999 and -1.0 are what a fresh model holds, so
    // they mean that the message was ignored.
    const auto heard = [](int unum, int reach, double time) {
        // The values are captured by copy because the returned check runs after this call has
        // ended.
        return [=](const WorldModel& m) {
            EXPECT_EQ(m.fastestTeammateUnum, unum);
            // The two digits after rc are read separately from the number. With u09x or u09rc4 the
            // sender still counts, and only the reach cycle keeps its 9999.
            EXPECT_EQ(m.fastestReachCycle, reach);
            // This is the model's game time, 3.0 in the first rows, not the 10.20 inside the heard
            // message. The row with u09rc4 has no GS, so its time is 0.
            EXPECT_EQ(m.lastTimeHeard, time);
        };
    };
    runRows({
        {"(GS (t 3.00))(hear Tolvarine 10.20 -30.5 u09rc04)", heard(9, 4, 3.0)},
        {"(GS (t 3.00))(hear Tolvarine 10.20 self u09x)", heard(9, 9999, 3.0)},
        {"(GS (t 3.00))(hear Tolvarine 10.20 self u11rc99)", heard(11, 99, 3.0)},
        {"(hear Other 10.20 self u09rc04)", heard(-1, 9999, -1.0)},
        // Too short, not digits, or not a uniform number.
        {"(hear Tolvarine 10.20 self u9)", heard(-1, 9999, -1.0)},
        {"(hear Tolvarine 10.20 self u0x)", heard(-1, 9999, -1.0)},
        {"(hear Tolvarine 10.20 self u00rc04)", heard(-1, 9999, -1.0)},
        {"(hear Tolvarine 10.20 self u12rc04)", heard(-1, 9999, -1.0)},
        {"(hear Tolvarine 10.20 self u09rc4)", heard(9, 9999, 0.0)},
        // An older server's form without a team word.
        {"(hear 10.20 self u09rc04)", heard(-1, 9999, -1.0)},
    });

    // The team is the configured one, not a name written into the program.
    runRows(
        {
            {"(GS (t 4.00))(hear Nordlys 0.00 0.03 u05rc10)", heard(5, 10, 4.0)},
            {"(GS (t 4.00))(hear Tolvarine 0.00 0.03 u05rc10)", heard(-1, 9999, -1.0)},
        },
        "Nordlys");
}
