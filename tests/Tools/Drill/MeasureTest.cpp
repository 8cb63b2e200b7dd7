#include "drill/Measure.h"

#include <gtest/gtest.h>

using drill::Pose;

// A team on the right sees the field turned by half a turn; the heading error takes the short
// way round.
TEST(Measure, ErrorsBetweenBeliefAndTruth) {
    struct Case {
        Pose belief;
        Pose truth;
        double position;  // m
        double heading;   // degrees
    };
    const Case cases[] = {
        {{-2.91f, -0.74f, 0.0f}, {-2.95f, 0.03f, -2.4f}, 0.771038, 2.4},
        {{1.0f, 1.0f, 179.0f}, {1.0f, 1.0f, -179.0f}, 0.0, 2.0},
        {{0.0f, 0.0f, -90.0f}, {3.0f, 4.0f, 90.0f}, 5.0, 180.0},
        {drill::mirrored({-5.0f, 2.0f, 0.0f}), {5.0f, -2.0f, 180.0f}, 0.0, 0.0},
        {drill::mirrored({-3.0f, -3.0f, 90.0f}), {3.0f, 3.0f, -90.0f}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(drill::positionError(c.belief, c.truth), c.position, 1e-5);
        EXPECT_NEAR(drill::headingError(c.belief, c.truth), c.heading, 1e-4);
    }
}

TEST(Measure, FallenByTiltOrHeight) {
    struct Case {
        float z;        // m
        float upright;  // cosine of the tilt
        bool fallen;
    };
    const Case cases[] = {
        {0.383f, 1.0f, false}, {0.30f, 0.9f, false}, {0.35f, 0.4f, true},
        {0.15f, 1.0f, true},   {0.1f, 0.0f, true},
    };
    for (const Case& c : cases) {
        drill::TorsoPose torso;
        torso.z = c.z;
        torso.upright = c.upright;
        EXPECT_EQ(drill::fallen(torso), c.fallen) << c.z << " " << c.upright;
    }
}

// Both feet facing +x 0.11 m apart (the hips' spacing) leave 0.03 m between the boxes; a foot
// turned in towards the other closes the gap from its toe.
TEST(Measure, GapBetweenTheFeet) {
    struct Case {
        const char* what;
        drill::FootPose left, right;
        double gap;  // m
    };
    const Case cases[] = {
        {"side by side", {0, 0.055f, 0, 0}, {0, -0.055f, 0, 0}, 0.03},
        {"one ahead", {0.1f, 0.055f, 0, 0}, {0, -0.055f, 0, 0}, 0.03},
        {"touching", {0, 0.04f, 0, 0}, {0, -0.04f, 0, 0}, 0.0},
        {"overlapping by 2 cm", {0, 0.03f, 0, 0}, {0, -0.03f, 0, 0}, -0.02},
        {"past each other", {0.2f, 0.0f, 0, 0}, {0, 0, 0, 0}, 0.04},
        // Its toe corner comes 0.08 sin 20 - 0.04 (1 - cos 20) = 0.0250 m nearer.
        {"the left foot toes in by 20 degrees", {0, 0.055f, 0, -20}, {0, -0.055f, 0, 0}, 0.03 - 0.0250},
        // Their heel corners come 0.08 sin 10 - 0.04 (1 - cos 10) = 0.0133 m nearer each.
        {"both toe out by 10 degrees", {0, 0.055f, 0, 10}, {0, -0.055f, 0, -10}, 0.03 - 2 * 0.0133},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(drill::feetGap(drill::Feet{c.left, c.right}), c.gap, 1e-3) << c.what;
}
