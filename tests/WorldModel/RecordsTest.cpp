/*
 * Exercises the records for seen objects directly, without the parser: positions are set by hand
 * and the derived values compared with results worked out on paper. A position passes from camera
 * to body, to relative, to global coordinates, and each step starts from the result of the one
 * before, so the calls have to come in that order. Players also carry their seen body parts
 * through these steps, but only those whose time stamp matches the current cycle. Body direction
 * and line slope are then classified from differences between two points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WorldModel/Ball.h"
#include "WorldModel/FieldLine.h"
#include "WorldModel/Player.h"

namespace {

// A rotation by 90 degrees leaves tiny remainders where zeros are expected, so exact comparison
// would fail.
void expectVector(const Vector& v, float x, float y, float z) {
    EXPECT_NEAR(v.getX(), x, 1e-5);
    EXPECT_NEAR(v.getY(), y, 1e-5);
    EXPECT_NEAR(v.getZ(), z, 1e-5);
}

// A positive angle turns x towards y: 90 degrees takes (1, 0, 0) to (0, 1, 0).
Matrix<4, 4> turnAboutZ(float degrees) {
    Matrix<4, 4> m;
    m.rotationByZ(degrees);
    return m;
}

}  // namespace

TEST(Object, StartsUnseenAndKeepsThePreviousGlobalPosition) {
    Object object;
    EXPECT_EQ(object.getLastTimeSeen(), -1000.0f);
    expectVector(object.getGlobalPosition(), 0, 0, 0);
    // A ball starts 0.04 above the ground rather than at the origin.
    expectVector(Ball().getPreviousPosition(), 0, 0, 0.04f);

    object.setGlobalPosition(Vector(1, 2, 3));
    // The second call is what moves (1, 2, 3) into the previous position; after one call that
    // would still be the starting value.
    object.setGlobalPosition(Vector(4, 5, 6));
    expectVector(object.getPreviousPosition(), 1, 2, 3);
    expectVector(object.getGlobalPosition(), 4, 5, 6);
}

TEST(Object, FrameChangesUseTheRotationBlockOnly) {
    Object object;
    object.setCameraPosition(Vector(1, 0, 0));
    Matrix<4, 4> neck = turnAboutZ(90);
    neck(0, 3) = 5;  // a translation that must not take part
    object.calculateBodyPosition(neck);
    // Had the translation been applied, x would be 5 here.
    expectVector(object.getBodyPosition(), 0, 1, 0);
    object.calculateRelativePosition(turnAboutZ(90));
    // The second quarter turn starts from the body position (0, 1, 0), not from the camera
    // position.
    expectVector(object.getRelativePosition(), -1, 0, 0);
    object.calculateGlobalPosition(Vector(2, 2, 0));
    // The last step only adds the own position: (-1, 0, 0) + (2, 2, 0).
    expectVector(object.getGlobalPosition(), 1, 2, 0);
}

TEST(Player, CarriesOnlyThePartsSeenThisCycleAndNeverAtTimeZero) {
    Player player;
    player.headPosition = Vector(1, 0, 0);
    player.headLastTimeSeen = 5.0f;
    player.leftFootPosition = Vector(1, 0, 0);
    player.leftFootLastTimeSeen = 4.98f;  // an earlier cycle
    player.setCameraPosition(Vector(1, 0, 0));

    // Parts are overwritten in place, so the frame of headPosition depends on the calls made so
    // far, and repeating a step in the same cycle would apply it twice.
    player.calculateBodyPosition(turnAboutZ(90), 5.0f);
    expectVector(player.headPosition, 0, 1, 0);
    expectVector(player.leftFootPosition, 1, 0, 0);
    expectVector(player.getBodyPosition(), 0, 1, 0);
    player.calculateGlobalPosition(Vector(1, 1, 0), 5.0f);
    // The head was already turned to (0, 1, 0), and adding (1, 1, 0) gives this.
    expectVector(player.headPosition, 1, 2, 0);

    // The stamp equals the current time, yet the part stays as it was, because time 0 does not
    // count as a sighting.
    Player atKickOff;
    atKickOff.headPosition = Vector(1, 0, 0);
    atKickOff.headLastTimeSeen = 0.0f;
    atKickOff.calculateBodyPosition(turnAboutZ(90), 0.0f);
    expectVector(atKickOff.headPosition, 1, 0, 0);
}

// The direction follows from left minus right, using the axis with the larger difference: (-1,
// 0.5) is decided by x and gives NORTH, (0.2, 1) by y and gives EAST. The feet are consulted only
// when the arms are too old or coincide, and UNKNOWN is left when both fail.
TEST(Player, BodyDirectionFromArmsThenFeet) {
    struct Case {
        const char* what;
        Vector leftArm, rightArm;
        float armTime;
        Vector leftFoot, rightFoot;
        float footTime;
        Orientation expected;
    };
    const Vector o(0, 0, 0);
    const float now = 10.0f;
    const Case cases[] = {
        {"left arm ahead in x", Vector(1, 0, 0), o, now, o, o, now, SOUTH},
        {"left arm behind in x", Vector(-1, 0.5f, 0), o, now, o, o, now, NORTH},
        {"left arm further in y", Vector(0.2f, 1, 0), o, now, o, o, now, EAST},
        {"left arm lower in y", Vector(0.2f, -1, 0), o, now, o, o, now, WEST},
        {"arms exactly one second old: feet", Vector(1, 0, 0), o, now - 1.0f, o, Vector(0, 1, 0), now, WEST},
        {"arms on top of each other: feet", o, o, now, Vector(1, 0, 0), o, now, SOUTH},
        {"arms equal, feet old", o, o, now, Vector(1, 0, 0), o, now - 2.0f, UNKNOWN},
    };
    for (const Case& c : cases) {
        Player player;
        player.leftLowerArmPosition = c.leftArm;
        player.rightLowerArmPosition = c.rightArm;
        player.leftLowerArmLastTimeSeen = player.rightLowerArmLastTimeSeen = c.armTime;
        player.leftFootPosition = c.leftFoot;
        player.rightFootPosition = c.rightFoot;
        player.leftFootLastTimeSeen = player.rightFootLastTimeSeen = c.footTime;
        EXPECT_EQ(player.getBodyDirection(now), c.expected) << c.what;
    }
}

// The result is the plain midpoint, (1 + 3) / 2 = 2 in x. No sighting times are set here, so it
// does not depend on them.
TEST(Player, CalculatedPositionIsBetweenTheFeet) {
    expectVector(Player().getCalculatedPosition(), 0, 0, 0);
    Player player;
    player.leftFootPosition = Vector(1, 2, 0);
    player.rightFootPosition = Vector(3, -2, 0.1f);
    expectVector(player.getCalculatedPosition(), 2, 0, 0.05f);
}

TEST(FieldLine, SlopeClassFromTheRelativeEnds) {
    struct Case {
        Vector delta;
        LineSlopeType expected;
    };
    const Case cases[] = {
        {Vector(0.05f, 0.95f, 0), LINE_VERTICAL},
        {Vector(2, 0.1f, 0), LINE_HORIZONTAL},
        {Vector(0.3f, 0.95f, 0), LINE_NONE},
        {Vector(0, 0, 0), LINE_NONE},  // coinciding ends
    };
    for (const Case& c : cases) {
        Object first;
        // Both ends are shifted by (1, 1, 0), so the class has to come from their difference and
        // not from either position.
        first.setRelativePosition(Vector(1, 1, 0));
        Object second;
        second.setRelativePosition(Vector(1, 1, 0) + c.delta);
        FieldLine line;
        line.setFirstPoint(first);
        line.setSecondPoint(second);
        EXPECT_EQ(line.getSlope(), c.expected) << c.delta.getX() << " " << c.delta.getY();
    }
}

TEST(FieldLine, KeepsItsClassOnceClassified) {
    Object first;
    Object second;
    second.setRelativePosition(Vector(0, 3, 0));
    FieldLine line;
    line.setFirstPoint(first);
    line.setSecondPoint(second);
    // Asking for the slope here is what fixes the class; without this call the ends set below
    // would decide it.
    ASSERT_EQ(line.getSlope(), LINE_VERTICAL);
    second.setRelativePosition(Vector(3, 0, 0));
    line.setSecondPoint(second);
    // The new ends alone would be horizontal, so a line object must not be reused for another
    // line.
    EXPECT_EQ(line.getSlope(), LINE_VERTICAL);
}
