// The goalkeeper's choice of one cycle from what it sees: hold still, dive forward or to a side
// with the cycles to stay down, walk to the reach point, turn to face the field, or nothing.

#include <gtest/gtest.h>

#include "Decision/GoalieMove.h"

namespace {

struct Case {
    const char* name;
    float dy;  // m from the goalkeeper (at y = 0) to the reach point
    int reachCycle;
    bool centreLatch;
    bool sideLatch;
    bool inGoal;
    float ballX;  // m
    GoalieMove move;
    int side;
    int freezeCycle;
    // The rest of the view, where a case needs other values.
    bool ballMoves = true;
    float reachX = -14.2f;   // m
    float ballVelX = -0.3f;  // along x, per sighting
    bool fallen = false;
    float goalBearing = 30.0f;  // degrees
};

TEST(GoalieMove, DiveOrWalkOrTurnByOffsetReachLatchesAndBall) {
    const Case cases[] = {
        // The ball into the goal mouth, no dive under way.
        {"almost straight at it: hold", -0.03f, 10, false, false, true, -13.9f, GM_HOLD, 0, 0},
        {"hold band's edge: centre dive", -0.05f, 10, false, false, true, -13.9f, GM_CENTRE_DIVE, 0, 160},
        {"centre dive", 0.02f, 10, false, false, true, -13.9f, GM_CENTRE_DIVE, 0, 160},
        {"centre band's upper edge: side", 0.03f, 10, false, false, true, -13.9f, GM_SIDE_DIVE, 1, 110},
        {"centre band's lower edge: side", -0.15f, 10, false, false, true, -13.9f, GM_SIDE_DIVE, -1, 110},
        {"side dive right", -0.5f, 8, false, false, true, -13.9f, GM_SIDE_DIVE, -1, 108},
        {"side dive left", 0.6f, 8, false, false, true, -13.9f, GM_SIDE_DIVE, 1, 108},
        {"out of a side dive's reach, in goal", 1.5f, 8, false, false, true, -13.9f, GM_NOTHING, 0, 0},
        {"side reach's edge", -1.2f, 8, false, false, true, -13.9f, GM_NOTHING, 0, 0},
        // A ball beyond x = -14 outside the mouth calls for a dive too.
        {"beyond -14, in reach", 0.4f, 0, false, false, false, -14.5f, GM_SIDE_DIVE, 1, 100},
        {"beyond -14, out of reach: walk", 1.5f, 0, false, false, false, -14.5f, GM_WALK, 0, 0, true, -14.6f},
        {"... too fast for a walk: turn", 1.5f, 0, false, false, false, -14.5f, GM_TURN, 0, 0, true, -14.6f,
         -2.5f},
        {"... lying: nothing", 1.5f, 0, false, false, false, -14.5f, GM_NOTHING, 0, 0, true, -14.6f, -0.3f,
         true},
        // A dive under way goes on whatever the offset does.
        {"centre dive goes on far off", 0.5f, 3, true, false, false, -5.0f, GM_CENTRE_DIVE, 0, 153},
        {"centre dive goes on in the hold band", -0.03f, 3, true, false, true, -13.9f, GM_CENTRE_DIVE, 0,
         153},
        {"side dive goes on in the hold band", -0.03f, 3, false, true, true, -13.9f, GM_SIDE_DIVE, -1, 103},
        {"side dive goes on in the centre band", 0.1f, 3, false, true, true, -13.9f, GM_SIDE_DIVE, 1, 103},
        {"side dive goes on out of reach", 2.0f, 3, false, true, false, -5.0f, GM_SIDE_DIVE, 1, 103},
        // No dive called for.
        {"ball in the field: turn", 0.0f, 5, false, false, false, -5.0f, GM_TURN, 0, 0, true, -3.0f},
        {"ball in the field, facing it: nothing", 0.0f, 5, false, false, false, -5.0f, GM_NOTHING, 0, 0, true,
         -3.0f, -0.3f, false, 4.0f},
        {"reached near the line, rolling: walk", 3.0f, 5, false, false, false, -13.0f, GM_WALK, 0, 0, true,
         -14.1f},
        // A ball at rest beyond x = -14 starts no dive.
        {"at rest in the mouth: nothing", 0.3f, 0, false, false, true, -14.5f, GM_NOTHING, 0, 0, false},
        {"at rest beside the goal: walk", 0.3f, 0, false, false, false, -14.5f, GM_WALK, 0, 0, false, -14.5f,
         0.0f},
        {"at rest, dive under way: goes on", 0.3f, 0, false, true, true, -14.5f, GM_SIDE_DIVE, 1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieView view;
        view.inGoal = c.inGoal;
        view.ballX = c.ballX;
        view.ballMoves = c.ballMoves;
        view.reachPoint = Vector(c.reachX, c.dy, 0.0f);
        view.reachCycle = c.reachCycle;
        view.selfY = 0.0f;
        view.centreLatch = c.centreLatch;
        view.sideLatch = c.sideLatch;
        view.ballVelX = c.ballVelX;
        view.fallen = c.fallen;
        view.goalBearing = c.goalBearing;
        const GoalieChoice choice = chooseGoalieMove(view);
        EXPECT_EQ(choice.move, c.move);
        if (c.move == GM_CENTRE_DIVE || c.move == GM_SIDE_DIVE) {
            EXPECT_EQ(choice.side, c.side);
            EXPECT_EQ(choice.freezeCycle, c.freezeCycle);
        }
    }
}

TEST(GoalieMove, WithoutAPredictionOnlyADiveUnderWayGoesOnAsLastIssued) {
    struct Case {
        bool centreLatch;
        bool sideLatch;
        GoalieMove move;
        int side;
    };
    const Case cases[] = {
        {false, false, GM_NOTHING, 0},
        {true, false, GM_CENTRE_DIVE, 0},
        {false, true, GM_SIDE_DIVE, -1},
    };
    for (const Case& c : cases) {
        GoalieView view;
        view.alive = false;
        view.inGoal = true;  // stale values of no meaning
        view.ballX = -14.5f;
        view.centreLatch = c.centreLatch;
        view.sideLatch = c.sideLatch;
        view.lastSide = -1;
        view.lastFreezeCycle = 108;
        const GoalieChoice choice = chooseGoalieMove(view);
        EXPECT_EQ(choice.move, c.move);
        if (c.move != GM_NOTHING) {
            EXPECT_EQ(choice.side, c.side);
            EXPECT_EQ(choice.freezeCycle, 108);
        }
    }
}

TEST(GoalieMove, TheOffsetIsTakenFromTheGoalkeepersOwnPlace) {
    GoalieView view;
    view.inGoal = true;
    view.ballX = -13.9f;
    view.reachPoint = Vector(-14.2f, 2.6f, 0.0f);
    view.selfY = 2.0f;  // 0.6 m to its left
    const GoalieChoice choice = chooseGoalieMove(view);
    EXPECT_EQ(choice.move, GM_SIDE_DIVE);
    EXPECT_EQ(choice.side, 1);
}

}  // namespace
