/*
 * Checks the positions and foot angles that ForwardKinematic derives from joint angles in degrees,
 * for legs, arms and head. A test sets a pose through the limb setters and then reads the public
 * matrices and the leg rotation vectors. Leg geometry depends on the robot type held in
 * process-wide configuration, so the leg tests call configureRobotType before a leg setter. The
 * last two tests compare results with each other instead of with fixed numbers: left leg against
 * right, and the static legRotation against the setters.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "ConfiguredRobotType.h"
#include "Kinematics/ForwardKinematic.h"

namespace {

struct Point {
    double x, y, z;
};

// Position sits in the fourth column. The rotation block must stay the identity even in bent poses
// such as hip pitch 30, so these matrices tell where a part is, not how it is turned; foot
// orientation is read from the leg rotation vectors instead. The tolerance argument affects the
// position alone.
void expectPoint(const Matrix<4, 4>& m, const Point& p, const std::string& name, double tolerance = 1e-6) {
    EXPECT_NEAR(m.get(0, 3), p.x, tolerance) << name;
    EXPECT_NEAR(m.get(1, 3), p.y, tolerance) << name;
    EXPECT_NEAR(m.get(2, 3), p.z, tolerance) << name;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(m.get(i, j), i == j ? 1.0 : 0.0, 1e-6) << name << " rotation block";
        }
    }
}

// The setters take degrees but the leg rotation vectors hold radians.
constexpr double kRadToDeg = 57.29577951308232;

}  // namespace

// Types 0 and 4 must give the same leg. Type 1 differs in the hip's x and in the lengths down to
// the knee and ankle, while the step from ankle to foot stays (0.03, 0, -0.04): -0.335 - 0.04 =
// -0.375 for type 0, -0.316643 - 0.04 = -0.356643 for type 1.
TEST(ForwardKinematic, LegsAtZeroForEachRobotType) {
    const struct {
        int type;
        // Points of the left leg; the right leg's are derived from them below.
        Point hip, thighCentre, knee, shankCentre, ankle, foot;
    } cases[] = {
        {0,
         {-0.01, 0.055, -0.115},
         {0, 0.055, -0.155},
         {-0.005, 0.055, -0.235},
         {0.005, 0.055, -0.28},
         {0, 0.055, -0.335},
         {0.03, 0.055, -0.375}},
        {4,
         {-0.01, 0.055, -0.115},
         {0, 0.055, -0.155},
         {-0.005, 0.055, -0.235},
         {0.005, 0.055, -0.28},
         {0, 0.055, -0.335},
         {0.03, 0.055, -0.375}},
        {1,
         {-0.02832, 0.055, -0.115},
         {-0.01832, 0.055, -0.155},
         {-0.02832, 0.055, -0.21668},
         {-0.01832, 0.055, -0.26168},
         {-0.02832, 0.055, -0.316643},
         {0.00168, 0.055, -0.356643}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("robot type " + std::to_string(c.type));
        configureRobotType(c.type);
        ForwardKinematic fk;
        fk.setLeftLeg(0, 0, 0, 0, 0, 0);
        fk.setRightLeg(0, 0, 0, 0, 0, 0);
        // Flipping y is enough because the expected rotation block is the identity on both sides.
        const auto mirrored = [](Point p) { return Point{p.x, -p.y, p.z}; };
        expectPoint(fk.leftthigh, c.hip, "leftthigh");
        expectPoint(fk.leftUpLeg, c.thighCentre, "leftUpLeg");
        expectPoint(fk.leftKnee, c.knee, "leftKnee");
        expectPoint(fk.leftLoLeg, c.shankCentre, "leftLoLeg");
        expectPoint(fk.leftankle, c.ankle, "leftankle");
        // The same point is expected as for leftankle: the two matrices differ in name, not in
        // position.
        expectPoint(fk.leftLeg, c.ankle, "leftLeg");
        expectPoint(fk.leftFoot, c.foot, "leftFoot");
        expectPoint(fk.rightthigh, mirrored(c.hip), "rightthigh");
        expectPoint(fk.rightUpLeg, mirrored(c.thighCentre), "rightUpLeg");
        expectPoint(fk.rightKnee, mirrored(c.knee), "rightKnee");
        expectPoint(fk.rightLoLeg, mirrored(c.shankCentre), "rightLoLeg");
        expectPoint(fk.rightankle, mirrored(c.ankle), "rightankle");
        expectPoint(fk.rightLeg, mirrored(c.ankle), "rightLeg");
        expectPoint(fk.rightFoot, mirrored(c.foot), "rightFoot");
        for (const Vector& r : {fk.leftLegRotation, fk.rightLegRotation}) {
            EXPECT_NEAR(r.x, 0.0f, 1e-6f);
            EXPECT_NEAR(r.y, 0.0f, 1e-6f);
            EXPECT_NEAR(r.z, 0.0f, 1e-6f);
        }
    }
}

TEST(ForwardKinematic, LegJointSignsMoveTheAnkle) {
    configureRobotType(0);
    ForwardKinematic fk;
    // The ankle swings about the hip at x -0.01, z -0.115, from which it hangs by (0.01, -0.22) at
    // rest. Turned by 30 degrees, x becomes -0.01 + 0.01 cos 30 + 0.22 sin 30 = 0.10866.
    fk.setRightLeg(0, 0, 30, 0, 0, 0);  // hip pitch forward
    expectPoint(fk.rightankle, {0.10866, -0.055, -0.300526}, "hip pitch 30");
    // The hip is back at 0 here, so a setter has to replace the earlier pose, not add to it. The
    // pivot is now the knee at x -0.005: -0.005 + 0.005 cos 30 - 0.1 sin 30 = -0.05067.
    fk.setRightLeg(0, 0, 0, -30, 0, 0);  // knee bent
    expectPoint(fk.rightankle, {-0.05067, -0.055, -0.324103}, "knee -30");
    // Hip roll +10 moves either ankle towards +y, by the same amount.
    fk.setRightLeg(0, 10, 0, 0, 0, 0);
    fk.setLeftLeg(0, 10, 0, 0, 0, 0);
    EXPECT_GT(fk.rightankle.get(1, 3), -0.055);
    EXPECT_GT(fk.leftankle.get(1, 3), 0.055);
    // Each ankle is measured from its own rest position, y -0.055 on the right and 0.055 on the
    // left. Equal shifts mean that hip roll has the same sign on both legs, which is why a
    // mirrored pose must negate it.
    EXPECT_NEAR(fk.rightankle.get(1, 3) + 0.055, fk.leftankle.get(1, 3) - 0.055, 1e-6);
}

TEST(ForwardKinematic, FootRotation) {
    configureRobotType(0);
    const struct {
        bool right;
        // Order: hip yaw-pitch, hip roll, hip pitch, knee pitch, ankle pitch, ankle roll. Pitches
        // along the leg add up, so 20 - 40 + 20 leaves the sole level, whereas 10 degrees of
        // yaw-pitch splits into about 7 of pitch and 7 of yaw.
        double a[6];
        double roll, pitch, yaw;  // degrees
    } cases[] = {
        {true, {0, 0, 20, 0, 0, 0}, 0, 20, 0},
        {true, {0, 0, 20, -40, 20, 0}, 0, 0, 0},  // ankle pitch levels the sole again
        {true, {0, 10, 0, 0, 0, 0}, -10, 0, 0},
        {false, {0, 10, 0, 0, 0, 0}, -10, 0, 0},
        {true, {0, 0, 0, 0, 0, 10}, -10, 0, 0},
        {true, {-10, 0, 0, 0, 0, 0}, 0.4385, 7.053, 7.1071},
        {false, {10, 0, 0, 0, 0, 0}, -0.4385, -7.053, 7.1071},
    };
    for (const auto& c : cases) {
        ForwardKinematic fk;
        const auto& a = c.a;
        if (c.right) {
            fk.setRightLeg(a[0], a[1], a[2], a[3], a[4], a[5]);
        } else {
            fk.setLeftLeg(a[0], a[1], a[2], a[3], a[4], a[5]);
        }
        const Vector& r = c.right ? fk.rightLegRotation : fk.leftLegRotation;
        SCOPED_TRACE(::testing::Message() << (c.right ? "right" : "left") << " leg " << a[0] << " " << a[1]
                                          << " " << a[2] << " " << a[3] << " " << a[4] << " " << a[5]);
        EXPECT_NEAR(r.x * kRadToDeg, c.roll, 1e-3);
        EXPECT_NEAR(r.y * kRadToDeg, c.pitch, 1e-3);
        EXPECT_NEAR(r.z * kRadToDeg, c.yaw, 1e-3);
        // The rotation alone, as the sole-levelling solver takes it, is the setter's to the bit.
        EXPECT_EQ(ForwardKinematic::legRotation(c.right, a[0], a[1], a[2], a[3], a[4], a[5]), r);
    }
}

// No robot type is set here, so these numbers must hold under whichever type an earlier test left
// configured.
TEST(ForwardKinematic, ArmsAndHead) {
    ForwardKinematic fk;
    fk.setRightHand(0, 0, 0, 0);
    fk.setLeftHand(0, 0, 0, 0);
    expectPoint(fk.rightUpArm, {0.02, -0.108, 0.075}, "rightUpArm");
    expectPoint(fk.rightLoArm, {0.14, -0.108, 0.084}, "rightLoArm");
    expectPoint(fk.rightHand, {0.09, -0.098, 0.084}, "rightHand");
    expectPoint(fk.leftUpArm, {0.02, 0.108, 0.075}, "leftUpArm");
    expectPoint(fk.leftLoArm, {0.14, 0.108, 0.084}, "leftLoArm");
    expectPoint(fk.leftHand, {0.09, 0.098, 0.084}, "leftHand");

    fk.setRightHand(30, 0, 0, 0);  // shoulder pitch raises the lower arm
    // The arm turns about x 0, z 0.075, so the rest offset (0.14, 0.009) gives x = 0.14 cos 30 -
    // 0.009 sin 30 = 0.116744.
    expectPoint(fk.rightLoArm, {0.116744, -0.108, 0.152794}, "rightLoArm at 30");

    for (const double yaw : {0.0, 45.0, -100.0}) {
        for (const double pitch : {0.0, 30.0, -40.0}) {
            // Turning the head must move neither point. If headCenter followed the pitch, its
            // 0.005 offset would shift x by 0.0025 at 30 degrees, far beyond the tolerance.
            fk.setHead(yaw, pitch);
            expectPoint(fk.head, {0, 0, 0.15}, "head");
            expectPoint(fk.headCenter, {0, 0, 0.155}, "headCenter");
        }
    }
}

// The right leg is the left leg reflected in the x-z plane: the same yaw-pitch
// and pitches, the rolls reversed.
TEST(ForwardKinematic, LegsMirrorEachOther) {
    const double poses[][6] = {
        {10, 5, 20, -30, 10, -4}, {-15, -8, -10, -60, 35, 6}, {0, 12, 45, -90, 40, -12}};
    for (const int type : {0, 1}) {
        configureRobotType(type);
        for (const auto& a : poses) {
            ForwardKinematic fk;
            fk.setLeftLeg(a[0], a[1], a[2], a[3], a[4], a[5]);
            // Indices 1 and 5 are the rolls; the first pose becomes 10, -5, 20, -30, 10, 4 on the
            // right.
            fk.setRightLeg(a[0], -a[1], a[2], a[3], a[4], -a[5]);
            const struct {
                const Matrix<4, 4>& left;
                const Matrix<4, 4>& right;
            } pairs[] = {{fk.leftthigh, fk.rightthigh},
                         {fk.leftKnee, fk.rightKnee},
                         {fk.leftankle, fk.rightankle},
                         {fk.leftFoot, fk.rightFoot}};
            for (const auto& p : pairs) {
                EXPECT_NEAR(p.right.get(0, 3), p.left.get(0, 3), 1e-6);
                EXPECT_NEAR(p.right.get(1, 3), -p.left.get(1, 3), 1e-6);
                EXPECT_NEAR(p.right.get(2, 3), p.left.get(2, 3), 1e-6);
            }
            // Reflection in the x-z plane keeps a turn about y and reverses turns about x and z.
            EXPECT_NEAR(fk.rightLegRotation.x, -fk.leftLegRotation.x, 1e-5);
            EXPECT_NEAR(fk.rightLegRotation.y, fk.leftLegRotation.y, 1e-5);
            EXPECT_NEAR(fk.rightLegRotation.z, -fk.leftLegRotation.z, 1e-5);
        }
    }
}

// The rotation alone is worked out on the rotation block only; over a grid of poses of both legs
// and both leg geometries it stays the setter's to the bit, the sign of a zero included.
TEST(ForwardKinematic, FootRotationAloneMatchesTheSetterBitForBit) {
    // Float comparison treats 0.0 and -0.0 as equal; comparing the bit patterns tells them apart.
    const auto bits = [](const Vector& v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x),
                                            std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z)};
    };
    const double angles[] = {-0.0, 0.0, 90.0, -90.0, 45.0, -45.0, 180.0, 13.7, -61.25};
    for (const int type : {0, 1}) {
        configureRobotType(type);
        for (const bool right : {false, true}) {
            for (const double yawPitch : angles) {
                for (const double roll : angles) {
                    for (const double knee : {0.0, -0.0, -90.0, -33.3}) {
                        for (const double ankle : angles) {
                            // Hip pitch and ankle pitch share one loop with opposite signs, and
                            // both rolls share another. That keeps the grid at 9 * 9 * 4 * 9 =
                            // 2916 poses per leg and type.
                            const double a[6] = {yawPitch, roll, ankle, knee, -ankle, roll};
                            ForwardKinematic fk;
                            if (right) {
                                fk.setRightLeg(a[0], a[1], a[2], a[3], a[4], a[5]);
                            } else {
                                fk.setLeftLeg(a[0], a[1], a[2], a[3], a[4], a[5]);
                            }
                            const Vector& r = right ? fk.rightLegRotation : fk.leftLegRotation;
                            // ASSERT stops at the first differing pose, whose angles the message
                            // lists, instead of reporting thousands.
                            ASSERT_EQ(bits(ForwardKinematic::legRotation(right, a[0], a[1], a[2], a[3], a[4],
                                                                         a[5])),
                                      bits(r))
                                << "type " << type << (right ? " right " : " left ") << a[0] << " " << a[1]
                                << " " << a[2] << " " << a[3] << " " << a[4] << " " << a[5];
                        }
                    }
                }
            }
        }
    }
    // The loop ends with type 1 configured, and the setting outlives this test.
    configureRobotType(0);
}
