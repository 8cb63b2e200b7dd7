#pragma once

// The modified Denavit-Hartenberg links of the analytical model's limbs,
// shared by the forward chains and the centre-of-mass chains. A link turns by
// theta = thetaSign * angle + thetaOffset.

#include <array>

#include "Kinematics/AnalyticKinematics.h"
#include "Kinematics/Transform.h"

namespace kinematics {

struct DHLink {
    double a;            // mm
    double alpha;        // rad
    double d;            // mm
    double thetaSign;    // +1 or -1
    double thetaOffset;  // rad
};

inline constexpr double kPi = AnalyticKinematics::PI;

inline constexpr std::array<DHLink, 6> kLeftLegLinks{{
    {0.0, -3.0 * kPi / 4.0, 0.0, 1.0, -kPi / 2.0},  // HipYawPitch
    {0.0, -kPi / 2.0, 0.0, 1.0, kPi / 4.0},         // HipRoll
    {0.0, kPi / 2.0, 0.0, 1.0, 0.0},                // HipPitch
    {-120.0, 0.0, 0.0, 1.0, 0.0},                   // KneePitch (thigh 120 mm)
    {-100.0, 0.0, 0.0, 1.0, 0.0},                   // AnklePitch (shank 100 mm)
    {0.0, -kPi / 2.0, 0.0, 1.0, 0.0},               // AnkleRoll
}};

inline constexpr std::array<DHLink, 6> kRightLegLinks{{
    {0.0, -kPi / 4.0, 0.0, 1.0, -kPi / 2.0},
    {0.0, -kPi / 2.0, 0.0, 1.0, -kPi / 4.0},
    {0.0, kPi / 2.0, 0.0, 1.0, 0.0},
    {-120.0, 0.0, 0.0, 1.0, 0.0},
    {-100.0, 0.0, 0.0, 1.0, 0.0},
    {0.0, -kPi / 2.0, 0.0, 1.0, 0.0},
}};

inline constexpr std::array<DHLink, 5> kLeftArmLinks{{
    {0.0, -kPi / 2.0, 0.0, 1.0, 0.0},        // ShoulderPitch
    {0.0, kPi / 2.0, 0.0, 1.0, -kPi / 2.0},  // ShoulderRoll
    {0.0, -kPi / 2.0, 105.0, -1.0, 0.0},     // ElbowYaw (upper arm 105 mm)
    {0.0, kPi / 2.0, 0.0, 1.0, 0.0},         // ElbowRoll
    {0.0, -kPi / 2.0, 57.75, -1.0, 0.0},     // EwristYaw
}};

inline constexpr std::array<DHLink, 5> kRightArmLinks{{
    {0.0, -kPi / 2.0, 0.0, 1.0, 0.0},
    {0.0, kPi / 2.0, 0.0, 1.0, kPi / 2.0},
    {0.0, -kPi / 2.0, -105.0, 1.0, 0.0},
    {0.0, kPi / 2.0, 0.0, 1.0, 0.0},
    {0.0, -kPi / 2.0, -57.75, 1.0, 0.0},
}};

inline constexpr std::array<DHLink, 2> kHeadLinks{{
    {0.0, 0.0, 0.0, 1.0, 0.0},                // HeadYaw
    {0.0, -kPi / 2.0, 0.0, 1.0, -kPi / 2.0},  // HeadPitch
}};

inline Transform linkTransform(const DHLink& link, double angle) {
    Transform m;
    makeDHTransformation(m, link.a, link.alpha, link.d, link.thetaSign * angle + link.thetaOffset);
    return m;
}

}  // namespace kinematics
