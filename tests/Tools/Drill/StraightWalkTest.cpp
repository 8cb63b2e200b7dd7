/*
 * Checks how a walk from one torso pose to another is split into progress, sideways drift, turn
 * and direction. Each case gives two poses and a gait, and the expected values hold whatever way
 * the robot faced at the start.
 */
#include "drill/StraightWalk.h"

#include <gtest/gtest.h>

namespace {

drill::TorsoPose pose(float x, float y, float heading) {
    drill::TorsoPose p;
    p.x = x;
    p.y = y;
    p.heading = heading;
    return p;
}

// A walk is judged in the frame the robot started in, against the way its gait is named.
TEST(StraightWalk, DisplacementIsTakenInTheStartFrameTheWayTheGaitIsNamed) {
    struct Case {
        const char* name;
        const drill::StraightGait& gait;
        drill::TorsoPose from, to;
        double named, off, turn, direction;  // m, m, degrees, degrees
    };
    // Off is positive to the left of the named way: going backward along -x, a drift to y = -0.25
    // gives 0.25. Named turns negative when the robot went the opposite way. Direction is measured
    // from the start heading, and a turn from 180 to -178 is 2, not -358.
    const Case cases[] = {
        {"forward along +x, drifting left", drill::forwardGait(), pose(-5, 0, 0), pose(-3, 0.5f, 10), 2, 0.5,
         10, 14.0362},
        {"forward facing +y", drill::forwardGait(), pose(0, 0, 90), pose(0, 1, 80), 1, 0, -10, 0},
        {"backward, drifting to its own left (-y)", drill::backwardGait(), pose(-5, 0, 0),
         pose(-6, -0.25f, 0), 1, 0.25, 0, -165.9638},
        {"a backward gait that went forward", drill::backwardGait(), pose(0, 0, 0), pose(0.5f, 0, 0), -0.5, 0,
         0, 0},
        {"left", drill::leftGait(), pose(-5, 0, 0), pose(-5.1f, 0.8f, 2), 0.8, 0.1, 2, 97.125},
        {"right, turning across the half turn", drill::rightGait(), pose(0, 0, 180), pose(0, 0.6f, -178), 0.6,
         0, 2, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const drill::WalkResult r = drill::displacement(c.from, c.to, c.gait);
        EXPECT_NEAR(r.named, c.named, 1e-5);
        EXPECT_NEAR(r.off, c.off, 1e-5);
        EXPECT_NEAR(r.turn, c.turn, 1e-4);
        EXPECT_NEAR(r.direction, c.direction, 1e-3);
        EXPECT_FALSE(r.fell);
    }
}

}  // namespace
