/*
 * Pins the forward kinematics of AnalyticKinematics to fixed numbers, in millimetres and radians.
 * Chains are picked by name: filterForward fills a Transform with the chain's end seen from the
 * torso, while filterForwardFromTo gives the position and the roll, pitch and yaw of one chain's
 * end seen from another's. The rest pose comes first, then the sign of single leg joints, then
 * relative poses. The last tests fix what happens for names the model does not know and for angle
 * lists that are too short.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Kinematics/AnalyticKinematics.h"

namespace {

struct Point {
    double x, y, z;
};

// Compares the translation B only; a wrong rotation goes unnoticed unless expectIdentityRotation
// is called as well.
void expectPointNear(const Transform& m, const Point& p, double tolerance) {
    EXPECT_NEAR(m.B(0), p.x, tolerance);
    EXPECT_NEAR(m.B(1), p.y, tolerance);
    EXPECT_NEAR(m.B(2), p.z, tolerance);
}

void expectIdentityRotation(const Transform& m) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(m.A(i, j), i == j ? 1.0 : 0.0, 1e-12) << i << ", " << j;
        }
    }
}

// Six entries suit the leg, the longest chain. Arms take five angles and the head two, so passing
// this list to them also shows that surplus entries are accepted.
const std::vector<double> kZeros(6, 0.0);

}  // namespace

TEST(AnalyticForward, ZeroAnglesPutEveryChainEndAtItsRestPoint) {
    const AnalyticKinematics model;
    const struct {
        const char* chain;
        Point end;
    } cases[] = {
        {"LeftLeg", {0.0, 55.0, -355.0}},      {"RightLeg", {0.0, -55.0, -355.0}},
        {"LeftHand", {218.7, 113.0, 100.0}},   {"LeftArm", {218.7, 113.0, 100.0}},
        {"RightHand", {218.7, -113.0, 100.0}}, {"RightArm", {218.7, -113.0, 100.0}},
        {"CameraTop", {53.9, 0.0, 194.4}},     {"CameraBot", {48.8, 0.0, 150.31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        Transform end;
        model.filterForward(end, c.chain, kZeros);
        expectPointNear(end, c.end, 1e-9);
        expectIdentityRotation(end);
    }
}

TEST(AnalyticForward, JointSignsOfTheModel) {
    const AnalyticKinematics model;
    const struct {
        const char* chain;
        std::array<double, 6> angles;
        // Empty in the yaw-pitch rows, where only the orientation is compared.
        std::optional<Point> sole;
        Point rollPitchYaw;
    } cases[] = {
        // The model's pitch turns the sole backwards for a positive angle.
        {"LeftLeg", {0, 0, 0.3, 0, 0, 0}, Point{-70.9248, 55.0, -344.2808}, {0.0, 0.3, 0.0}},
        {"LeftLeg", {0, 0, 0, 0.3, 0, 0}, Point{-35.4624, 55.0, -349.6404}, {0.0, 0.3, 0.0}},
        {"LeftLeg", {0, 0.2, 0, 0, 0, 0}, Point{0.0, 102.6806, -350.216}, {0.2, 0.0, 0.0}},
        {"RightLeg", {0, 0.2, 0, 0, 0, 0}, Point{0.0, -7.3194, -350.216}, {0.2, 0.0, 0.0}},
        {"LeftLeg", {0.2, 0, 0, 0, 0, 0}, std::nullopt, {-0.0101, 0.1409, -0.1424}},
        {"RightLeg", {0.2, 0, 0, 0, 0, 0}, std::nullopt, {0.0101, 0.1409, 0.1424}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + " angles " + std::to_string(c.angles[0]) + " " +
                     std::to_string(c.angles[1]) + " " + std::to_string(c.angles[2]) + " " +
                     std::to_string(c.angles[3]));
        const auto fk = model.filterForwardFromTo("Torso", c.chain, {}, c.angles);
        if (c.sole) {
            EXPECT_NEAR(fk.pointX, c.sole->x, 1e-4);
            EXPECT_NEAR(fk.pointY, c.sole->y, 1e-4);
            EXPECT_NEAR(fk.pointZ, c.sole->z, 1e-4);
        }
        EXPECT_NEAR(fk.angleX, c.rollPitchYaw.x, 1e-4);
        EXPECT_NEAR(fk.angleY, c.rollPitchYaw.y, 1e-4);
        EXPECT_NEAR(fk.angleZ, c.rollPitchYaw.z, 1e-4);
    }
}

// At rest no chain end is rotated, so a relative position is the plain difference of the two rest
// points: from the left sole the torso lies at (0, 0 - 55, 0 + 355), and the right sole at y = -55
// - 55 = -110.
TEST(AnalyticForward, RelativePoseBetweenChains) {
    const AnalyticKinematics model;
    const auto sole = model.filterForwardFromTo("Torso", "LeftLeg", {}, kZeros);
    EXPECT_NEAR(sole.pointX, 0.0, 1e-9);
    EXPECT_NEAR(sole.pointY, 55.0, 1e-9);
    EXPECT_NEAR(sole.pointZ, -355.0, 1e-9);

    const auto torso = model.filterForwardFromTo("LeftLeg", "Torso", kZeros, {});
    EXPECT_NEAR(torso.pointX, 0.0, 1e-9);
    EXPECT_NEAR(torso.pointY, -55.0, 1e-9);
    EXPECT_NEAR(torso.pointZ, 355.0, 1e-9);

    // Right sole seen from the left sole, both legs stretched: 110 mm to the right.
    const auto across = model.filterForwardFromTo("LeftLeg", "RightLeg", kZeros, kZeros);
    EXPECT_NEAR(across.pointY, -110.0, 1e-9);
    EXPECT_NEAR(across.pointZ, 0.0, 1e-9);

    const Transform m = model.forwardFromTo("LeftLeg", "RightLeg", kZeros, kZeros);
    EXPECT_DOUBLE_EQ(m.B(1), across.pointY);
}

TEST(AnalyticForward, UnknownChainNames) {
    const AnalyticKinematics model;
    // Starts from the identity so that the zeros checked below must have been written by the call.
    Transform end = Transform::identity();
    model.filterForward(end, "Pelvis", kZeros);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(end.B(i), 0.0);
        EXPECT_EQ(end.A(i, i), 0.0);
    }

    const auto toUnknown = model.filterForwardFromTo("Torso", "Pelvis", {}, kZeros);
    EXPECT_EQ(toUnknown.pointX, 0.0);
    EXPECT_EQ(toUnknown.pointY, 0.0);
    EXPECT_EQ(toUnknown.pointZ, 0.0);
    EXPECT_EQ(toUnknown.angleX, 0.0);
    EXPECT_EQ(toUnknown.angleY, 0.0);
    EXPECT_EQ(toUnknown.angleZ, 0.0);

    // An unknown start is the zero transform, which cannot be inverted.
    EXPECT_THROW(model.filterForwardFromTo("Pelvis", "LeftLeg", kZeros, kZeros),
                 SingularMatrixInvertionException);
}

// The message of the exception has to contain the chain's name, so a caller can tell which of two
// lists was too short.
TEST(AnalyticForward, ShortAngleListsAreRefusedByName) {
    const AnalyticKinematics model;
    const std::vector<double> five(5, 0.0);
    const std::vector<double> one(1, 0.0);
    const struct {
        const char* chain;
        const std::vector<double>* joints;
    } cases[] = {
        {"LeftLeg", &five}, {"RightLeg", &five}, {"LeftHand", &one}, {"RightArm", &one}, {"CameraTop", &one}};
    for (const auto& c : cases) {
        Transform end;
        try {
            model.filterForward(end, c.chain, *c.joints);
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on
            // to the next chain.
            ADD_FAILURE() << c.chain << ": no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.chain), std::string::npos) << e.what();
        }
    }
    // "Torso" takes no angles at all.
    EXPECT_THROW(model.filterForwardFromTo("Torso", "LeftLeg", {}, five), std::invalid_argument);
    EXPECT_NO_THROW(model.filterForwardFromTo("Torso", "LeftLeg", {}, kZeros));
}
