// The field-player roles: the support positions as pure functions of the ball, then whole role
// runs on the body stand-in, with the behaviours they hand over to faked through the link seams,
// over a scripted player table and heard claims.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AdvancedAction/Block.h"
#include "Command/Command.h"
#include "Decision/Decision.h"
#include "Decision/SupportSpots.h"
#include "Support/CoutCapture.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

using Calls = std::vector<std::string>;

constexpr double kTolerance = 1e-4;  // m

void expectAt(const Vector& v, double x, double y) {
    EXPECT_NEAR(v.x, x, kTolerance);
    EXPECT_NEAR(v.y, y, kTolerance);
    EXPECT_EQ(v.z, 0.0f);
}

TEST(SupportSpots, AttackAndHalfBackByNumberAndBall) {
    struct Case {
        const char* role;
        int unum;
        Vector ball;
        double x, y;
    };
    const Case cases[] = {
        {"attack", 10, {-6, -10, 0}, -6, -10},  // back at -6; wide right: (-10 + 7) / 3 - 9
        {"attack", 10, {-4, 0, 0}, -5, -1.5},
        {"attack", 9, {-6, 0, 0}, -6, 1.5},
        {"attack", 9, {2, 8, 0}, 1, 9 + 1.0 / 3},
        {"attack", 11, {-6, 3, 0}, -5, 3},
        {"attack", 11, {2, 3, 0}, 2, 3},
        {"attack", 6, {1, -2, 0}, 1, -2},  // an attacker of another number: on the ball's line
        {"half back", 7, {-0.5f, 0, 0}, 14.5 / 1.875 - 15, 1.6},
        {"half back", 7, {0.5f, 0, 0}, 15 - 15.5 / 1.875, 1.6},  // mirrored in the opponents' half
        {"half back", 7, {-3, 10, 0}, 12 / 1.875 - 15, 10},
        {"half back", 8, {-3, -9, 0}, 12 / 1.875 - 15, -9.5},
        {"half back", 8, {-3, 2, 0}, 12 / 1.875 - 15, 0.4},
        {"half back", 6, {3, 2, 0}, 15 - 18 / 2.72, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role << " " << c.unum << ", ball " << c.ball);
        const Vector spot = std::string(c.role) == "attack" ? support::attackSpot(c.unum, c.ball)
                                                            : support::halfBackSpot(c.unum, c.ball);
        expectAt(spot, c.x, c.y);
    }
}

TEST(SupportSpots, DefenceAndGoalLine) {
    struct Case {
        int unum;
        Vector ball;
        double x;
    };
    const float selfY = 2.0f;
    const Case defence[] = {
        {4, {-8, 1, 0}, 7.0 / 3 - 15}, {2, {-8, 1, 0}, 7 / 7.5 - 15}, {5, {-3, 1, 0}, -11.6},
        {3, {-3, 1, 0}, -13.6},        {4, {-5, 1, 0}, -11.6},  // -5 is no longer behind the line
    };
    for (const Case& c : defence) {
        SCOPED_TRACE(testing::Message() << "defence " << c.unum << ", ball " << c.ball);
        expectAt(support::defenceSpot(c.unum, c.ball, selfY), c.x, selfY);
    }

    // The goal line: y moves the agent by the ball's offset from the teammate nearest to it in y.
    std::array<Vector, 11> team{};  // unseen teammates stand at the origin
    team[2] = Vector(-12, 0.5f, 0);
    team[3] = Vector(-13, -3, 0);  // the agent itself, number 4
    const Case goalLine[] = {{4, {-9, 1, 0}, -12.6}, {2, {-12, 1, 0}, 3 / 7.5 - 14.8}};
    for (const Case& c : goalLine) {
        SCOPED_TRACE(testing::Message() << "goal line " << c.unum << ", ball " << c.ball);
        expectAt(support::goalLineSpot(c.unum, c.ball, -3.0f, team), c.x, -3 + 0.5);
    }
    team[5] = Vector(-12, 1.2f, 0);  // nearer in y, above the ball
    expectAt(support::goalLineSpot(4, Vector(-12, 1, 0), -3.0f, team), -13.6, -3 - 0.2);
}

// One player of ours on the left in the own free kick, where every player runs its role.
class Roles : public testing::Test {
protected:
    static constexpr float kNow = 20.0f;  // s of game time

    void playAs(int number) {
        body.playAs(number);
        wm().mySelf->setTeamSide(SIDE_LEFT);
        wm().gameTime = kNow;
        wm().playMode = PM_FREE_KICK_LEFT;
        for (const char* faked : {"SeeBall::SeeAll", "GoToPoint::gtpDecide", "GoToGoal::execute",
                                  "Clear::execute", "Block::realBlockExecute", "Block::extraBlockExecute",
                                  "Mark::execute", "Dribble::execute", "Kick::unstable1"})
            seams.fake(faked);
    }
    WorldModel& wm() { return *body.agent.WM; }

    void ballAt(const Vector& at) {
        wm().ball->setGlobalPosition(at);
        wm().ball->setLastTimeSeen(wm().gameTime);
    }
    // A player of that row standing at `at`, seen this cycle, facing +x.
    void seen(TeamSide row, int number, const Vector& at) {
        Player& p = wm().player[row][number - 1];
        const float now = wm().gameTime;
        p.setLastTimeSeen(now);
        p.leftFootPosition = p.rightFootPosition = at;
        p.leftFootLastTimeSeen = p.rightFootLastTimeSeen = now;
        p.leftLowerArmPosition = at + Vector(-0.1f, 0, 0);
        p.rightLowerArmPosition = at + Vector(0.1f, 0, 0);
        p.leftLowerArmLastTimeSeen = p.rightLowerArmLastTimeSeen = now;
        p.headPosition = at + Vector(0, 0, 0.55f);
        p.headLastTimeSeen = now;
    }
    void heard(const std::string& text) {
        wm().updateHear("(hear Probe " + std::to_string(wm().gameTime) + " -20.0 " + text + ")");
    }

    // One decision cycle: the behaviours it handed over to, and the say part of its message.
    struct Ran {
        Calls calls;
        std::string said;
    };
    Ran cycle() {
        seams.clear();
        body.cycle([&] { decision.decision(); });
        Ran ran;
        for (const std::string& call : seams.calls())
            if (call != "SeeBall::SeeAll" && call.rfind("FastIC::", 0) != 0 &&
                call.rfind("Decision::", 0) != 0)
                ran.calls.push_back(call);
        Command& command = *body.agent.command;
        command.setFinal();
        const std::string& message = command.getFinal();
        const auto at = message.find("(say ");
        if (at != std::string::npos)
            ran.said = message.substr(at);
        command.clear();
        return ran;
    }

    SkillBody body;
    Seams seams;
    Decision decision;
    CoutCapture quiet;
};

TEST_F(Roles, TheOwnerSaysSoAndPlaysTheBall) {
    struct Case {
        const char* what;
        int unum;
        Vector self, ball;
        Calls calls;
        const char* said;
    };
    const Case cases[] = {
        {"attacker 1 m from the ball", 9, {0, 0, 0}, {1, 0, 0.04f}, {"GoToGoal::execute"}, "(say u09rc02)"},
        {"half back", 6, {0, 0, 0}, {0.5f, 0, 0.04f}, {"GoToGoal::execute"}, "(say u06rc01)"},
        // Facing +x but seeing the goal centre right of the heading, the agent counts as facing
        // -y: its turn to the ball costs three quarters of a cycle.
        {"defender, ball in the box", 4, {-13, 2, 0}, {-12, 2, 0.04f}, {"Clear::execute"}, "(say u04rc01)"},
        {"defender, ball beside the box",
         4,
         {-13, 6, 0},
         {-12, 6, 0.04f},
         {"GoToGoal::execute"},
         "(say u04rc01)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playAs(c.unum);
        body.place(c.self, 0);
        ballAt(c.ball);
        const Ran ran = cycle();
        EXPECT_EQ(ran.calls, c.calls);
        EXPECT_EQ(ran.said, c.said);
    }
}

// Beyond 6 m the owner blocks when an opponent is predicted first to the ball, and marks
// otherwise; when marking does not act an attacker or half back goes to its support position,
// a defender does nothing more. Owner by its own earlier claim: at 8 m it is too slow to claim.
TEST_F(Roles, AFarOwnerBlocksOrMarks) {
    struct Case {
        const char* what;
        int unum;
        bool opponentNearBall;
        Calls calls;
    };
    const Calls block = {"Block::realBlockExecute", "Block::extraBlockExecute"};
    const Case cases[] = {
        {"attacker, opponent first", 9, true, block},
        {"attacker", 9, false, {"Mark::execute", "GoToPoint::gtpDecide"}},
        {"half back, opponent first", 7, true, block},
        {"half back", 7, false, {"Mark::execute", "GoToPoint::gtpDecide"}},
        {"defender, opponent first", 3, true, block},
        {"defender", 3, false, {"Mark::execute"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playAs(c.unum);
        body.place(Vector(-8, 0, 0), 0);
        ballAt(Vector(0, 0, 0.04f));
        if (c.opponentNearBall)
            seen(SIDE_RIGHT, 5, Vector(0.5f, 0, 0));
        heard(c.unum == 9 ? "u09rc05" : c.unum == 7 ? "u07rc05" : "u03rc05");
        const Ran ran = cycle();
        EXPECT_EQ(ran.calls, c.calls);
        EXPECT_EQ(ran.said, "");
    }
}

TEST_F(Roles, PlayersThatDoNotOwnTheBallWalkToTheirSpots) {
    struct Case {
        const char* what;
        int unum;
        Vector self, ball;
        bool walks;
        Vector spot, facing;
        double angleError;
        const char* heard = nullptr;
    };
    const Vector goal(15, 0, 0);
    const Case cases[] = {
        // A faster claim of the teammate heard this cycle keeps it from the ball.
        {"attacker nearer to the ball than its spot",
         9,
         {-4.6f, 0.5f, 0},
         {-4.5f, 0, 0.04f},
         false,
         {},
         {},
         0,
         "u02rc00"},
        {"attacker", 9, {-8, 2, 0}, {0, 0, 0.04f}, true, {-1, 1.5f, 0}, {0, 0, 0.04f}, 20},
        {"half back",
         7,
         {-12, 0, 0},
         {-0.5f, 0, 0.04f},
         true,
         {14.5f / 1.875f - 15, 1.6f, 0},
         {-0.5f, 0, 0.04f},
         20},
        {"defender, ball out of the box",
         4,
         {-8, 2, 0},
         {-3, 0, 0.04f},
         true,
         {-11.6f, 2, 0},
         {-3, 0, 0.04f},
         20},
        {"defender at its spot", 4, {-11.6f, 2, 0}, {-3, 0, 0.04f}, false, {}, {}, 0},
        // Judged on the ground: 0.7 m from the spot at the own height of 0.45 m is near enough.
        {"defender 0.7 m from its spot", 4, {-10.9f, 2, 0.45f}, {-3, 0, 0.04f}, false, {}, {}, 0},
        {"defender 0.9 m from its spot",
         4,
         {-10.7f, 2, 0.45f},
         {-3, 0, 0.04f},
         true,
         {-11.6f, 2, 0},
         {-3, 0, 0.04f},
         20},
        // On the goal line: the nearest in y to the ball is the teammate at it, 0.5 below it.
        {"defender, ball in the box", 4, {-13, -3, 0}, {-12, 1, 0.04f}, true, {-13.6f, -2.5f, 0}, goal, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playAs(c.unum);
        body.place(c.self, 0);
        ballAt(c.ball);
        seen(SIDE_LEFT, 2, c.ball - Vector(0, 0.5f, c.ball.z));  // faster to the ball than the agent
        if (c.heard != nullptr)
            heard(c.heard);
        const Ran ran = cycle();
        EXPECT_EQ(ran.said, "");
        ASSERT_EQ(seams.goTos().size(), c.walks ? 1u : 0u);
        if (!c.walks)
            continue;
        const Seams::GoTo& g = seams.goTos().front();
        expectAt(g.posToGo, c.spot.x, c.spot.y);
        EXPECT_NEAR(g.posToRot.x, c.facing.x, kTolerance);
        EXPECT_NEAR(g.posToRot.y, c.facing.y, kTolerance);
        EXPECT_EQ(g.angEr, c.angleError);
        EXPECT_EQ(g.disEr, 0.5);
    }
}

TEST_F(Roles, NoDefensiveWalkInTheFirstThirdOfASecond) {
    playAs(4);
    body.place(Vector(-8, 2, 0), 0);
    ballAt(Vector(-3, 0, 0.04f));
    seen(SIDE_LEFT, 2, Vector(-3, -0.5f, 0));
    for (float time : {0.28f, 0.30f, 0.32f}) {
        SCOPED_TRACE(time);
        wm().gameTime = time;
        cycle();
        EXPECT_EQ(seams.goTos().size(), time > 0.31f ? 1u : 0u);
    }
}

TEST_F(Roles, PlayerTenDribblesFromTheKickOffUntilItIsAwayFromTheBall) {
    playAs(10);
    body.place(Vector(-0.3f, 0, 0), 0);
    ballAt(Vector(0, 0, 0.04f));
    wm().playMode = PM_KICK_OFF_LEFT;
    cycle();
    ASSERT_TRUE(decision.KO);
    wm().playMode = PM_FREE_KICK_LEFT;
    EXPECT_EQ(cycle().calls, Calls{"Dribble::execute"});
    body.place(Vector(-1, 0, 0), 0);  // 1 m from the ball on the ground
    const Ran ran = cycle();
    EXPECT_FALSE(decision.KO);
    EXPECT_EQ(ran.calls, Calls{"GoToGoal::execute"});
}

TEST_F(Roles, EveryRoleRunCountsTheBlockDown) {
    for (int unum : {9, 7, 3}) {
        SCOPED_TRACE(unum);
        playAs(unum);
        Block::blockCountDown = 6;
        Block::doBlockCD = 7;
        cycle();
        cycle();
        EXPECT_EQ(Block::blockCountDown, 4);
        EXPECT_EQ(Block::doBlockCD, 5);
    }
}

}  // namespace
