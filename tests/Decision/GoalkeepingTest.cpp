// The goalkeeper as the decision runs it in play on, player 1 on the body stand-in: the prediction
// through to the dive skill, the latch held across the dive's cycles and cleared in the cycle the
// dive ends, the walk, the turn, and the goalkeeper's get-up. The choice itself has its own table
// (GoalieMoveTest).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicAction/Dive.h"
#include "Decision/Decision.h"
#include "Support/CoutCapture.h"
#include "Support/Seams.h"
#include "Support/SeenPlayer.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

using testing::ElementsAre;

namespace {

const Vector kUpright(0, 0, 9.8f);        // m/s^2
const Vector kOnTheFront(0, -9.8f, 0);    // m/s^2
const Vector kOnTheLeft(9.8f, 0, 0);      // m/s^2
const Vector kOnTheBack(0, 9.8f, 0);      // m/s^2
const Vector kKeeperPlace(-14.3f, 0, 0);  // m, its formation place

// The operations reached through the seams, but the hand-over to the goalkeeping itself and the
// prediction it makes every cycle.
std::vector<std::string> whatItRan(const Seams& seams) {
    std::vector<std::string> calls = seams.calls();
    for (const char* always : {"Decision::goalie", "FastIC::setPlayers", "FastIC::calculate"})
        std::erase(calls, always);
    return calls;
}

struct Keeper {
    Keeper() {
        body.playAs(1);
        seams.fake("SeeBall::SeeAll");
        seams.fake("GoToPoint::execute", false);
        model().mySelf->setTeamSide(SIDE_LEFT);
        model().playMode = PM_PLAY_ON;
        model().mySelf->setAccellerator(kUpright);
        body.place(kKeeperPlace, 0);
    }
    WorldModel& model() { return *body.agent.WM; }
    void ball(const Vector& at, const Vector& velocity) {
        model().ball->setGlobalPosition(at);
        model().ball->setVelocity(velocity);
    }
    // One decision cycle; what it ran.
    std::vector<std::string> cycle() {
        seams.clear();
        body.cycle([&] { decision.decision(); });
        return whatItRan(seams);
    }

    SkillBody body;
    Seams seams;
    Decision decision;
    CoutCapture quiet;  // the play-on lines
};

TEST(Goalkeeping, ADiveHoldsItsLatchUntilItEndsAndARestingBallStartsNoOther) {
    Keeper keeper;
    // Rolling into the goal mouth 0.5 m to the keeper's left: out of the field at once, reached
    // at the first step.
    keeper.ball(Vector(-13.9f, 0.5f, 0.04f), Vector(-0.3f, 0, 0));
    EXPECT_THAT(keeper.cycle(), ElementsAre("SeeBall::SeeAll", "Dive::execute"));
    const Dive& dive = *keeper.body.agent.dive;
    EXPECT_EQ(dive.Side, 1);
    EXPECT_EQ(dive.fCycle, 100);
    EXPECT_EQ(Decision::freezeCycle, 100);
    EXPECT_TRUE(Decision::anyThingToDoOne);
    EXPECT_FALSE(Decision::anyThingToDoZero);
    EXPECT_TRUE(keeper.decision.diveFreeze);

    // It lies on its left side, the ball saved at rest in the field, where nobody is predicted to
    // reach it: the dive goes on every cycle with its side and stay, held in goalkeeping by the
    // dive freeze, until it reports its end, which clears latch and freeze.
    keeper.model().mySelf->setAccellerator(kOnTheLeft);
    keeper.ball(Vector(-13.0f, 0.5f, 0.04f), Vector());
    int cycles = 0;
    while (Decision::anyThingToDoOne && cycles < 300) {
        EXPECT_THAT(keeper.cycle(), ElementsAre("Dive::execute"));
        ++cycles;
    }
    EXPECT_GT(cycles, 100) << "it stays down its 100 cycles";
    EXPECT_LT(cycles, 110);
    EXPECT_EQ(dive.Side, 1);
    EXPECT_EQ(dive.fCycle, 100);
    EXPECT_FALSE(keeper.decision.diveFreeze);

    // Then the decision's get-up: rolled over from the side, up from the back.
    keeper.seams.fake("StandUp::init_flip", true);
    keeper.seams.fake("StandUp::init_back", true);
    EXPECT_THAT(keeper.cycle(), ElementsAre("StandUp::init_flip"));
    keeper.model().mySelf->setAccellerator(kOnTheBack);
    EXPECT_THAT(keeper.cycle(), ElementsAre("StandUp::init_back"));
    // Standing again, the ball at rest inside the goal area, its velocity no more than the noise
    // of its seen position: no dive for ever.
    keeper.model().mySelf->setAccellerator(kUpright);
    keeper.ball(Vector(-14.25f, 0.5f, 0.04f), Vector(0.1f, -0.1f, 0));
    for (int i = 0; i < 20; ++i)
        EXPECT_THAT(keeper.cycle(), ElementsAre("SeeBall::SeeAll"));

    // Moving again, it is dived at.
    keeper.ball(Vector(-14.25f, 0.5f, 0.04f), Vector(-0.3f, 0, 0));
    EXPECT_THAT(keeper.cycle(), ElementsAre("SeeBall::SeeAll", "Dive::execute"));
}

TEST(Goalkeeping, WalkTurnOrNothingWithoutADive) {
    struct Case {
        const char* name;
        Vector ball;
        Vector velocity;
        float heading;  // degrees
        bool teammate;  // number 2 stands seen next to the ball
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"slow ball beside the goal: walk to it",
         {-14.5f, 2.0f, 0.04f},
         {-0.1f, 0, 0},
         0,
         false,
         {"SeeBall::SeeAll", "GoToPoint::execute"}},
        {"reached in the field, looking aside: turn",
         {-4.5f, 0, 0.04f},
         {},
         90,
         true,
         {"SeeBall::SeeAll", "Turn::execute"}},
        {"reached in the field, facing it: nothing", {-4.5f, 0, 0.04f}, {}, 3, true, {"SeeBall::SeeAll"}},
        {"reached by nobody: nothing", {-4.5f, 0, 0.04f}, {}, 90, false, {"SeeBall::SeeAll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keeper keeper;
        keeper.body.place(kKeeperPlace, c.heading);
        keeper.ball(c.ball, c.velocity);
        if (c.teammate)
            seePlayer(keeper.model().player[0][1], c.ball - Vector(0.5f, 0, 0), NORTH,
                      keeper.model().gameTime);
        EXPECT_EQ(keeper.cycle(), c.calls);
        EXPECT_FALSE(Decision::anyThingToDoZero || Decision::anyThingToDoOne);
    }
}

TEST(Goalkeeping, LyingWithNothingToDoItGetsUpButNotDuringAGoal) {
    for (const PlayMode mode : {PM_PLAY_ON, PM_GOAL_RIGHT}) {
        SCOPED_TRACE(mode);
        Keeper keeper;
        keeper.model().playMode = mode;
        keeper.model().mySelf->setAccellerator(kOnTheFront);
        keeper.ball(Vector(-4.5f, 0, 0.04f), Vector());  // reached by nobody
        keeper.seams.fake("StandUp::init_front", true);
        keeper.seams.clear();
        keeper.body.cycle([&] {
            keeper.decision.ballPos = keeper.model().ball->getGlobalPosition();
            keeper.decision.goalie();
        });
        const std::vector<std::string> calls = whatItRan(keeper.seams);
        if (mode == PM_PLAY_ON) {
            EXPECT_THAT(calls, ElementsAre("StandUp::init_front"));
            EXPECT_TRUE(keeper.decision.checkstandupGoalie);
        } else {
            EXPECT_THAT(calls, ElementsAre());
        }
    }
}

}  // namespace
