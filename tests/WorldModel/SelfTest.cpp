/*
 * Checks how the robot's model of itself names and stores joints, takes its number and post from
 * the configuration, and turns joint angles and gyroscope readings into rotations. Each test calls
 * setAgentConfig before it builds a Self, then stores inputs through setters and runs the
 * calculate step before it reads a rotation back. Neck, gyroscope and body rotations are separate
 * state, and the last test checks that changing one leaves the others alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "Support/AgentConfig.h"
#include "WorldModel/Self.h"

namespace {

// Compares only the upper left 3x3 block, so a difference in the translation part goes unnoticed.
void expectRotation(const Matrix<4, 4>& actual, const Matrix<4, 4>& expected) {
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(actual.get(i, j), expected.get(i, j), 1e-6) << i << "," << j;
}

Matrix<4, 4> identity() {
    Matrix<4, 4> m;
    m.identityMatrix();
    return m;
}

}  // namespace

TEST(Self, NamesItsJointsAfterTheirEffectors) {
    setAgentConfig();
    Self self;
    // The first argument is the joint number, counted from 1, and the second the side, 0 for left
    // and 1 for right: (4, 1) is "rae4".
    EXPECT_EQ(self.getHandJoint(1, 0)->getName(), "lae1");
    EXPECT_EQ(self.getHandJoint(4, 1)->getName(), "rae4");
    EXPECT_EQ(self.getLegJoint(7, 0)->getName(), "lle7");
    EXPECT_EQ(self.getLegJoint(1, 1)->getName(), "rle1");
    EXPECT_EQ(self.getHeadJoint(1)->getName(), "he1");
    EXPECT_EQ(self.getHeadJoint(2)->getName(), "he2");
    EXPECT_EQ(self.getLegJoint(3, 1)->getAngle(), 0.0f);

    // Outside the table there is no joint, and storing into one changes nothing.
    EXPECT_EQ(self.getHandJoint(5, 0), nullptr);
    EXPECT_EQ(self.getLegJoint(0, 1), nullptr);
    EXPECT_EQ(self.getLegJoint(1, 2), nullptr);
    EXPECT_EQ(self.getHeadJoint(3), nullptr);
    self.setLegJoint(8, 0, 12.0f);
    self.setHeadJoint(-1, 12.0f);
    self.setLegJoint(7, 1, 4.0f);
    EXPECT_EQ(self.getLegJoint(7, 1)->getAngle(), 4.0f);
}

TEST(Self, ReadsItsNumberAndPlayingPositionFromTheConfiguration) {
    struct Case {
        int unum;
        std::string posts;
        Post expected;
    };
    // The player's number picks its entry in posts, counted from 1: number 2 with "0 2 0" reads
    // the 2, which means DEFENCE.
    const Case cases[] = {
        {1, "3 0 0 0 0 0 0 0 0 0 0", GOALIE},
        {11, "0 0 0 0 0 0 0 0 0 0 1", HALF_BACK},
        {2, "0 2 0", DEFENCE},
        {1, "7", ATTACK},  // an unknown value
    };
    for (const Case& c : cases) {
        setAgentConfig(c.unum, "Probe", c.posts);
        Self self;
        EXPECT_EQ(self.getAgentNum(), c.unum);
        EXPECT_EQ(self.getAgentPost(), c.expected) << c.posts;
        EXPECT_EQ(self.getPlayerNumber(), 0);  // the server has not confirmed one yet
    }
    setAgentConfig();
    EXPECT_EQ(Self().calculatePost(7), DEFENCE);
    EXPECT_EQ(Self().calculatePost(3), GOALIE);
}

TEST(Self, NeckRotationFollowsTheHeadJoints) {
    setAgentConfig();
    Self self;
    self.preProc();
    expectRotation(self.getNeckRotation(), identity());

    self.setHeadJoint(1, 90.0f);   // pan to the left
    self.setHeadJoint(2, -30.0f);  // tilt
    self.calculateNeckRotation();
    Matrix<4, 4> pan;
    pan.rotationByZ(90.0f);
    Matrix<4, 4> tilt;
    // The tilt joint's sign is reversed in the rotation: -30 at the joint is +30 about y. In pan *
    // tilt the tilt acts on a vector first, then the pan.
    tilt.rotationByY(30.0f);
    expectRotation(self.getNeckRotation(), pan * tilt);
    const Vector ahead = self.getNeckRotation() * Vector(1, 0, 0);
    // The tilt shortens the x part of (1, 0, 0) to cos 30, about 0.866, and the 90 degree pan
    // carries that onto y.
    EXPECT_NEAR(ahead.getY(), std::cos(30.0 * 3.14159265 / 180), 1e-6);
}

TEST(Self, GyroscopeIntegratesOneRotationPerCycle) {
    setAgentConfig();
    Self self;
    self.setGyrVector(Vector(0, 0, 1));  // 1 degree about z per cycle
    for (int cycle = 0; cycle < 3; ++cycle)
        self.calculateGyroRotation();
    Matrix<4, 4> turned;
    turned.rotationByZ(3.0f);
    expectRotation(self.getGyroRotation(), turned);
    EXPECT_FLOAT_EQ(self.getGyrAngle().getZ(), 3.0f);

    // The torso turns about x by the gyroscope's y reading and about y by its negated x reading.
    Self tilting;
    // A fresh Self starts unturned, so the expected matrix holds this single step alone.
    tilting.setGyrVector(Vector(2, 0, 0));
    tilting.calculateGyroRotation();
    Matrix<4, 4> aboutY;
    aboutY.rotationByY(-2.0f);
    expectRotation(tilting.getGyroRotation(), aboutY);

    // reset() faces +x again and leaves neck and body alone.
    Matrix<4, 4> body;
    body.rotationByZ(45.0f);
    self.setBodyRotation(body);
    expectRotation(self.getGyroRotation(), turned);  // setBodyRotation leaves gyro
    self.setHeadJoint(1, 20.0f);
    self.calculateNeckRotation();
    // A copy taken before reset(), so the later check compares against the old value; the 20
    // degree pan keeps it distinct from the identity.
    const Matrix<4, 4> neck = self.getNeckRotation();
    self.reset();
    expectRotation(self.getGyroRotation(), identity());
    expectRotation(self.getBodyRotation(), body);
    expectRotation(self.getNeckRotation(), neck);
}
