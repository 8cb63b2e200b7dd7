#include "WorldModel/FastIC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Support/AgentConfig.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float gameTime = 100.0f;  // s
constexpr int myNumber = 9;

// A player of the table as the model holds it after it was seen: both feet at pos, the lower arms
// placed so that the model reads the given facing, the head 0.55 m up (0.2 m when lying).
struct Seen {
    bool own;
    int number;
    Vector pos;
    Orientation facing;
    bool lying = false;
    float headAge = 0.0f;  // s since the head was last seen
};

struct Expected {
    int number = 0;  // 0: no result
    int cycle = 0;
    Vector point;
};

struct Case {
    std::string name;
    Vector ball;
    Vector velocity;
    double decay;
    std::vector<Seen> players;
    Expected teammate;
    Expected opponent;
    Expected me;
    bool fastestIsOwn = false;  // the side of `fastest`; its number and reach follow from it
    bool isOut = false;
    bool isInGoal = false;
    Vector myPos{-14.0f, -9.5f, 0.0f};  // out of everybody's way unless a case needs it
    float myHeading = 0.0f;             // degrees from +x
    bool amIGoalie = false;
};

Vector armOffset(Orientation facing) {
    switch (facing) {
    case NORTH:
        return Vector(-0.1f, 0.0f, 0.0f);
    case SOUTH:
        return Vector(0.1f, 0.0f, 0.0f);
    case EAST:
        return Vector(0.0f, 0.1f, 0.0f);
    case WEST:
        return Vector(0.0f, -0.1f, 0.0f);
    default:
        return Vector();
    }
}

void place(Player& p, const Seen& seen) {
    p.setLastTimeSeen(gameTime);
    p.leftFootPosition = seen.pos;
    p.rightFootPosition = seen.pos;
    p.leftFootLastTimeSeen = gameTime;
    p.rightFootLastTimeSeen = gameTime;
    p.leftLowerArmPosition = seen.pos + armOffset(seen.facing);
    p.rightLowerArmPosition = seen.pos - armOffset(seen.facing);
    p.leftLowerArmLastTimeSeen = gameTime;
    p.rightLowerArmLastTimeSeen = gameTime;
    p.headPosition = seen.pos + Vector(0.0f, 0.0f, seen.lying ? 0.2f : 0.55f);
    p.headLastTimeSeen = gameTime - seen.headAge;
}

class FastICTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setAgentConfig(myNumber); }

    // The agent plays on the given side, number myNumber, at myPos facing myHeading.
    void setUpModel(bool right, const Vector& myPos = Vector(-14.0f, -9.5f, 0.0f), float myHeading = 0.0f) {
        ownRow = right ? 1 : 0;
        model.gameTime = gameTime;
        model.mySelf->setTeamSide(right ? SIDE_RIGHT : SIDE_LEFT);
        model.mySelf->playerNumber = myNumber;
        model.mySelf->setGlobalPosition(myPos);
        Matrix<4, 4> heading;
        heading.rotationByZ(myHeading);
        model.mySelf->setGyroRotation(heading);
    }

    Player& entry(bool own, int number) { return model.player[own ? ownRow : 1 - ownRow][number - 1]; }

    WorldModel model;
    int ownRow = 0;
};

void expectResult(const FastPlayer& result, bool alive, const Expected& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(alive, expected.number != 0);
    if (!alive || expected.number == 0)
        return;
    EXPECT_EQ(result.human->getPlayerNumber(), expected.number);
    EXPECT_EQ(result.reachCycle, expected.cycle);
    EXPECT_NEAR(result.reachPoint.x, expected.point.x, 1e-4);
    EXPECT_NEAR(result.reachPoint.y, expected.point.y, 1e-4);
}

// Every set-up is run for an agent on the left and on the right: the field frame is the same,
// only the rows of the player table swap.
class FastICCases : public FastICTest, public ::testing::WithParamInterface<std::tuple<Case, bool>> {};

TEST_P(FastICCases, PredictsWhoReachesTheBallWhereAndWhen) {
    const auto& [c, right] = GetParam();
    setUpModel(right, c.myPos, c.myHeading);
    for (const Seen& seen : c.players) {
        place(entry(seen.own, seen.number), seen);
        ASSERT_EQ(entry(seen.own, seen.number).getBodyDirection(gameTime), seen.facing);
    }

    FastIC ic(&model);
    ic.setTarget(c.ball, c.velocity, c.decay);
    ic.setPlayers();
    ic.amIGoalie = c.amIGoalie;
    ic.calculate();

    EXPECT_EQ(ic.ourSide, right);
    expectResult(ic.fastestTeammate, ic.fastestTeammateIsAlive, c.teammate, "fastest teammate");
    expectResult(ic.fastestOpponent, ic.fastestOpponentIsAlive, c.opponent, "fastest opponent");
    expectResult(ic.mySelf, ic.mySelfIsAlive, c.me, "the agent itself");
    EXPECT_TRUE(ic.isAlive);
    const Expected& winner = c.fastestIsOwn ? c.teammate : c.opponent;
    expectResult(ic.fastest, true, winner, "fastest");
    EXPECT_EQ(ic.fastest.human->getTeamSide(), c.fastestIsOwn == right ? SIDE_RIGHT : SIDE_LEFT);
    EXPECT_EQ(ic.isOut, c.isOut);
    EXPECT_EQ(ic.isInGoal, c.isInGoal);
}

// Distances are chosen so that no reach falls on a rounding boundary. A player reaches at step k
// when its distance to the ball is at most its budget: k for an opponent, 0.9 k for the own team,
// less the turn (degrees / 50, or / 60 for the own team) and getting up (3 steps, or 12). The
// reach cycle is the budget left, truncated, so a rolling ball (decay 1) shows the turn and lying
// costs through the reach point.
const Vector still;
const Vector rolling(0.1f, 0.0f, 0.0f);
const Vector ball(10.0f, 0.0f, 0.0f);

const std::vector<Case> cases = {
    {"OpponentWinsWhenOneStepAhead",
     ball,
     still,
     0.06,
     {{true, 5, {5, 0, 0}, NORTH}, {false, 5, {5, 0, 0}, NORTH}},
     {5, 6, ball},
     {5, 5, ball},
     {},
     false},
    {"TeammateWinsWhenTwoStepsAhead",
     ball,
     still,
     0.06,
     {{true, 7, {7.5f, 0, 0}, NORTH}, {false, 2, {5.5f, 0, 0}, NORTH}},
     {7, 3, ball},
     {2, 5, ball},
     {},
     true},
    {"OpponentWinsALeadOfOne",
     ball,
     still,
     0.06,
     {{true, 7, {6.5f, 0, 0}, NORTH}, {false, 2, {5.5f, 0, 0}, NORTH}},
     {7, 4, ball},
     {2, 5, ball},
     {},
     false},
    {"NoTurnFacingTheBall",
     ball,
     rolling,
     1.0,
     {{true, 7, {7.5f, 0, 0}, NORTH}, {false, 2, {5.4f, 0, 0}, NORTH}},
     {7, 4, {10.4f, 0, 0}},
     {2, 6, {10.6f, 0, 0}},
     {},
     true},
    {"TurningCostsBothTeams",
     ball,
     rolling,
     1.0,
     {{true, 7, {7.5f, 0, 0}, WEST}, {false, 2, {5.4f, 0, 0}, WEST}},
     {7, 3, {10.5f, 0, 0}},
     {2, 6, {10.8f, 0, 0}},
     {},
     true},
    {"LyingCostsTwelveStepsOwnAndThreeOpponent",
     ball,
     rolling,
     1.0,
     {{true, 7, {7.5f, 0, 0}, NORTH, true}, {false, 2, {5.4f, 0, 0}, NORTH, true}},
     {7, 5, {11.7f, 0, 0}},
     {2, 6, {10.9f, 0, 0}},
     {},
     false},
    {"StaleOrUnknownPlayersTakeNoPart",
     ball,
     still,
     0.06,
     {{false, 2, {9.5f, 0, 0}, NORTH, false, 5.0f},
      {false, 4, {9.9f, 0, 0}, UNKNOWN},
      {false, 3, {5.5f, 0, 0}, NORTH, false, 4.5f}},
     {},
     {3, 5, ball},
     {},
     false},
    // The agent stands at its global position, not at its table entry (the origin), and always
    // pays the cost of lying: its own head is never seen.
    {"AgentKeepsTeammateAheadByOne",
     ball,
     rolling,
     1.0,
     {{true, 5, {5.6f, 0, 0}, NORTH}},
     {5, 6, {10.6f, 0, 0}},
     {},
     {myNumber, 5, {11.7f, 0, 0}},
     true,
     false,
     false,
     {7.5f, 0, 0}},
    {"AgentTakesOverTwoStepsAhead",
     ball,
     rolling,
     1.0,
     {{true, 5, {4.6f, 0, 0}, NORTH}},
     {myNumber, 5, {11.7f, 0, 0}},
     {},
     {myNumber, 5, {11.7f, 0, 0}},
     true,
     false,
     false,
     {7.5f, 0, 0}},
    // Facing +y the agent is 90 degrees right of the goal direction, which it takes as SOUTH.
    {"AgentTurnsFromItsHeading",
     ball,
     rolling,
     1.0,
     {},
     {myNumber, 5, {11.8f, 0, 0}},
     {},
     {myNumber, 5, {11.8f, 0, 0}},
     true,
     false,
     false,
     {7.5f, 0, 0},
     90.0f},
    {"GoalieSeesTheBallOneStepAhead",
     ball,
     {1, 0, 0},
     0.06,
     {{false, 3, {11, 0, 0}, NORTH}},
     {},
     {3, 0, {11, 0, 0}},
     {},
     false,
     false,
     false,
     {-14, -9.5f, 0},
     0.0f,
     true},
    {"FieldPlayerMeetsTheSameBallAStepLater",
     ball,
     {1, 0, 0},
     0.06,
     {{false, 3, {11, 0, 0}, NORTH}},
     {},
     {3, 1, {11, 0, 0}},
     {},
     false},
    // Full velocity in the first step, 6 % of it in the second, and so on.
    {"BallDecaysAfterEveryStep",
     {-12, 0, 0},
     {2, 0, 0},
     0.06,
     {{false, 3, {-13.5f, 0, 0}, NORTH}},
     {},
     {3, 4, {-9.872368f, 0, 0}},
     {},
     false,
     false,
     false,
     {14, 9.5f, 0}},
    {"BallBeyondTheFarLineGoesToTheNearest",
     {14.6f, 0, 0},
     still,
     0.06,
     {{false, 3, {12, 0, 0}, NORTH}, {false, 4, {13, 3, 0}, NORTH}, {true, 5, {13, 1, 0}, NORTH}},
     {5, 0, {14.6f, 0, 0}},
     {3, 0, {14.6f, 0, 0}},
     {},
     true,
     true,
     false},
    {"BallIntoTheOwnGoalMouth",
     {-13.5f, 0.5f, 0},
     {-0.7f, 0, 0},
     0.06,
     {{false, 9, {-12, 0, 0}, NORTH}, {true, 4, {-10, 2, 0}, NORTH}},
     {4, 1, {-14.2f, 0.5f, 0}},
     {9, 1, {-14.2f, 0.5f, 0}},
     {},
     false,
     true,
     true},
    {"BallPastTheOwnGoalPost",
     {-13.5f, 1.5f, 0},
     {-0.7f, 0, 0},
     0.06,
     {{false, 9, {-12, 0, 0}, NORTH}, {true, 4, {-10, 2, 0}, NORTH}},
     {4, 1, {-14.2f, 1.5f, 0}},
     {9, 1, {-14.2f, 1.5f, 0}},
     {},
     false,
     true,
     false},
    {"BallPastTheOtherOwnGoalPost",
     {-13.5f, -1.5f, 0},
     {-0.7f, 0, 0},
     0.06,
     {{false, 9, {-12, 0, 0}, NORTH}, {true, 4, {-10, 2, 0}, NORTH}},
     {4, 1, {-14.2f, -1.5f, 0}},
     {9, 1, {-14.2f, -1.5f, 0}},
     {},
     false,
     true,
     false},
    // Nobody stands at the origin just because it was never seen, and a head seen 5 s ago no longer
    // counts: the far opponent 3 and the agent itself, at its own position, are the nearest.
    {"OutOfFieldSearchSkipsUnseenAndStalePlayers",
     {-13.5f, 0.5f, 0},
     {-0.7f, 0, 0},
     0.06,
     {{false, 2, {-13, 0, 0}, NORTH, false, 5.0f}, {false, 3, {5, 5, 0}, NORTH}},
     {myNumber, 1, {-14.2f, 0.5f, 0}},
     {3, 1, {-14.2f, 0.5f, 0}},
     {},
     false,
     true,
     true,
     {6, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Setups, FastICCases,
                         ::testing::Combine(::testing::ValuesIn(cases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) ? "Right" : "Left");
                         });

TEST_F(FastICTest, ListsOpponentsThenOwnTeamWithoutNumberOne) {
    setUpModel(false, Vector(3.0f, -2.0f, 0.0f));
    FastIC ic(&model);
    ic.setPlayers();

    ASSERT_EQ(ic.fastPlayers.size(), 21u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(ic.fastPlayers[i].human->getTeamSide(), SIDE_RIGHT);
        EXPECT_EQ(ic.fastPlayers[i].human->getPlayerNumber(), i + 1);
    }
    for (int i = 11; i < 21; ++i) {
        EXPECT_EQ(ic.fastPlayers[i].human->getTeamSide(), SIDE_LEFT);
        EXPECT_EQ(ic.fastPlayers[i].human->getPlayerNumber(), i - 9);
    }
    const FastPlayer& me = ic.fastPlayers[11 + myNumber - 2];
    EXPECT_EQ(me.playerPos, Vector(3.0f, -2.0f, 0.0f));
    EXPECT_EQ(me.reachCycle, 9999);

    ic.erasePlayer(1);
    ASSERT_EQ(ic.fastPlayers.size(), 20u);
    EXPECT_EQ(ic.fastPlayers[0].human->getPlayerNumber(), 2);
    EXPECT_EQ(ic.fastPlayers[0].human->getTeamSide(), SIDE_RIGHT);
    EXPECT_EQ(ic.fastPlayers[10].human->getPlayerNumber(), 2);
    EXPECT_EQ(ic.fastPlayers[10].human->getTeamSide(), SIDE_LEFT);

    // A copy lists the same players, and listing them again in it puts none twice.
    FastIC copy = ic;
    ASSERT_EQ(copy.fastPlayers.size(), 20u);
    EXPECT_EQ(copy.fastPlayers[19].human->getPlayerNumber(), 11);
    copy.setPlayers();
    EXPECT_EQ(copy.fastPlayers.size(), 21u);
    EXPECT_EQ(copy.fastPlayers[20].human->getPlayerNumber(), 1);
    EXPECT_EQ(ic.fastPlayers.size(), 20u);
}

TEST_F(FastICTest, RefreshCarriesNoResultIntoTheNextCalculation) {
    setUpModel(false, Vector(7.5f, 0.0f, 0.0f));
    place(entry(true, 5), {true, 5, {-9.0f, 0.0f, 0.0f}, SOUTH});
    FastIC ic(&model);
    ic.setTarget(Vector(10.0f, 0.0f, 0.0f), Vector(), 0.06);
    ic.setPlayers();
    ic.calculate();
    ASSERT_TRUE(ic.mySelfIsAlive);
    EXPECT_EQ(ic.fastest.human->getPlayerNumber(), myNumber);
    EXPECT_EQ(ic.mySelf.reachCycle, 3);

    // Out of the agent's reach, 2 m from teammate 5 (facing SOUTH, away from the ball: a turn of
    // 225 degrees, 3.75 steps): 0.9 (k - 3.75) >= 2 first at k = 6, budget 2.25.
    ic.setTarget(Vector(-11.0f, 0.0f, 0.0f), Vector(), 0.06);
    ic.refresh();
    ic.calculate();
    EXPECT_FALSE(ic.mySelfIsAlive);
    EXPECT_EQ(ic.mySelf.reachCycle, 3);
    ASSERT_TRUE(ic.fastestTeammateIsAlive);
    EXPECT_EQ(ic.fastestTeammate.human->getPlayerNumber(), 5);
    EXPECT_EQ(ic.fastestTeammate.reachCycle, 2);
    EXPECT_EQ(ic.fastest.human->getPlayerNumber(), 5);

    // Without teammate 5 nobody gets there within 36 steps: the last winner stays.
    ic.erasePlayer(5);
    ic.setTarget(Vector(-14.0f, 9.5f, 0.0f), Vector(), 0.06);
    ic.refresh();
    ic.calculate();
    EXPECT_FALSE(ic.isAlive);
    EXPECT_FALSE(ic.fastestTeammateIsAlive);
    EXPECT_FALSE(ic.fastestOpponentIsAlive);
    EXPECT_EQ(ic.fastest.human->getPlayerNumber(), 5);
    EXPECT_EQ(ic.fastest.reachCycle, 2);
}

// Dribbling and passing list the players again after every refresh, passing also leaves out the
// agent's number each time but the last: every round gives what a calculator built afresh for it
// gives, and the list never holds a player twice.
TEST_F(FastICTest, ListingAgainAfterRefreshKeepsEachPlayerOnce) {
    setUpModel(false, Vector(1.0f, 0.5f, 0.0f));
    place(entry(true, 5), {true, 5, {2.0f, -1.0f, 0.0f}, NORTH});
    place(entry(true, 7), {true, 7, {-3.0f, 2.0f, 0.0f}, EAST});
    place(entry(false, 9), {false, 9, {3.0f, 0.3f, 0.0f}, SOUTH});
    place(entry(false, 4), {false, 4, {0.4f, -2.0f, 0.0f}, WEST});
    struct Round {
        Vector ball;
        Vector velocity;
        int erased;  // 0: nobody is left out
        std::size_t listed;
    };
    const std::vector<Round> rounds = {
        {{1.5f, 0.5f, 0}, {}, 0, 21},
        {{2.5f, 0.2f, 0}, {}, 0, 21},
        {{1.0f, 0.5f, 0}, {1.2f, -1.4f, 0}, myNumber, 19},
        {{1.0f, 0.5f, 0}, {-1.9f, 0.6f, 0}, myNumber, 19},
        {{1.0f, 0.5f, 0}, {2.0f, -0.2f, 0}, 0, 21},
        {{14.0f, 0.0f, 0}, {1.0f, 0.0f, 0}, 0, 21},
    };

    FastIC reused(&model);
    for (const Round& round : rounds) {
        SCOPED_TRACE("round " + std::to_string(&round - rounds.data()));
        FastIC fresh(&model);
        for (FastIC* ic : {&reused, &fresh}) {
            ic->refresh();
            ic->setTarget(round.ball, round.velocity, 0.06);
            ic->setPlayers();
            if (round.erased != 0)
                ic->erasePlayer(round.erased);
            ic->calculate();
        }

        EXPECT_EQ(reused.fastPlayers.size(), round.listed);
        for (std::size_t i = 0; i < reused.fastPlayers.size(); ++i)
            for (std::size_t j = i + 1; j < reused.fastPlayers.size(); ++j)
                EXPECT_FALSE(reused.fastPlayers[i].human->getTeamSide() ==
                                 reused.fastPlayers[j].human->getTeamSide() &&
                             reused.fastPlayers[i].human->getPlayerNumber() ==
                                 reused.fastPlayers[j].human->getPlayerNumber());
        ASSERT_TRUE(fresh.isAlive);
        EXPECT_EQ(reused.isAlive, fresh.isAlive);
        EXPECT_EQ(reused.isOut, fresh.isOut);
        EXPECT_EQ(reused.mySelfIsAlive, fresh.mySelfIsAlive);
        const std::pair<const FastPlayer*, const FastPlayer*> results[] = {
            {&reused.fastest, &fresh.fastest},
            {&reused.fastestTeammate, &fresh.fastestTeammate},
            {&reused.fastestOpponent, &fresh.fastestOpponent},
        };
        for (const auto& [got, want] : results) {
            EXPECT_EQ(got->human->getTeamSide(), want->human->getTeamSide());
            EXPECT_EQ(got->human->getPlayerNumber(), want->human->getPlayerNumber());
            EXPECT_EQ(got->reachCycle, want->reachCycle);
            EXPECT_EQ(got->reachPoint, want->reachPoint);
        }
    }
}

// Dribbling lists the players once and probes several still balls, refreshing in between: each
// probe gives what a calculator built afresh for it gives.
TEST_F(FastICTest, ProbesOnOneListingGiveWhatFreshCalculatorsGive) {
    setUpModel(false, Vector(1.0f, 0.5f, 0.0f));
    place(entry(true, 5), {true, 5, {2.0f, -1.0f, 0.0f}, NORTH});
    place(entry(false, 9), {false, 9, {3.0f, 0.3f, 0.0f}, SOUTH});
    place(entry(false, 4), {false, 4, {0.4f, -2.0f, 0.0f}, WEST});
    FastIC probing(&model);
    bool listed = false;
    for (const Vector& ball : {Vector(1.5f, 0.5f, 0), Vector(2.9f, 0.3f, 0), Vector(0.5f, -1.5f, 0),
                               Vector(1.5f, 0.5f, 0), Vector(-6.0f, 4.0f, 0)}) {
        SCOPED_TRACE(::testing::Message() << "ball " << ball);
        probing.refresh();
        probing.setTarget(ball, Vector(), 0.0);
        if (!listed) {
            probing.setPlayers();
            listed = true;
        }
        probing.calculate();
        FastIC fresh(&model);
        fresh.setTarget(ball, Vector(), 0.0);
        fresh.setPlayers();
        fresh.calculate();
        ASSERT_TRUE(fresh.isAlive);
        EXPECT_EQ(probing.mySelfIsAlive, fresh.mySelfIsAlive);
        EXPECT_EQ(probing.mySelf.reachCycle, fresh.mySelf.reachCycle);
        const std::pair<const FastPlayer*, const FastPlayer*> results[] = {
            {&probing.fastest, &fresh.fastest},
            {&probing.fastestTeammate, &fresh.fastestTeammate},
            {&probing.fastestOpponent, &fresh.fastestOpponent},
        };
        for (const auto& [got, want] : results) {
            EXPECT_EQ(got->human->getTeamSide(), want->human->getTeamSide());
            EXPECT_EQ(got->human->getPlayerNumber(), want->human->getPlayerNumber());
            EXPECT_EQ(got->reachCycle, want->reachCycle);
            EXPECT_EQ(got->reachPoint, want->reachPoint);
        }
    }
}

TEST_F(FastICTest, HostileBallFiguresYieldNoNumbers) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Target {
        Vector pos;
        Vector vel;
    };
    for (const Target& target :
         {Target{{nan, nan, nan}, {}}, Target{{0, 0, 0}, {inf, nan, 0}}, Target{{1e30f, -1e30f, 0}, {}}}) {
        setUpModel(false, Vector(0.5f, 0.0f, 0.0f));
        place(entry(false, 3), {false, 3, {0.2f, 0.0f, 0.0f}, NORTH});
        FastIC ic(&model);
        ic.setTarget(target.pos, target.vel, 0.06);
        ic.setPlayers();
        ic.calculate();
        for (const FastPlayer* result : {&ic.fastest, &ic.fastestTeammate, &ic.fastestOpponent, &ic.mySelf})
            EXPECT_FALSE(std::isnan(result->playerPos.x) || std::isnan(result->playerPos.y));
        EXPECT_FALSE(ic.mySelfIsAlive);
    }
}

}  // namespace
