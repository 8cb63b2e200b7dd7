/*
 * Turns joint angles into limb end poses for the closed-form model. The constructor fills the
 * fixed transforms once and the const methods only read them, so calls share no changing state.
 * Each forward method multiplies outwards from the torso: base, joint links, end rotation, end
 * offset. filterForward picks the method by chain name, forwardFromTo joins two such poses into a
 * relative one, and filterForwardFromTo reduces that to a position and three angles. The head and
 * hand solvers test their candidates through the same path.
 */
#include "Kinematics/AnalyticKinematics.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Kinematics/AnalyticChains.h"

using kinematics::kPi;

namespace {

// Multiplies the links onto the base in joint order, each in the frame the previous one left. N
// comes from the link table, so a braced list with too few angles would still compile and leave
// the missing ones 0.
template <std::size_t N>
Transform chainEnd(const Transform& base, const std::array<kinematics::DHLink, N>& links,
                   const std::array<double, N>& angles) {
    Transform m = base;
    for (std::size_t i = 0; i < N; ++i) {
        m.fast_mult(kinematics::linkTransform(links[i], angles[i]));
    }
    return m;
}

// Has to run before the angles are indexed. Only a short list is refused; angles beyond the needed
// count are ignored.
void requireAngles(std::string_view chain, std::span<const double> joints, std::size_t needed) {
    if (joints.size() < needed) {
        throw std::invalid_argument("AnalyticKinematics: chain \"" + std::string(chain) + "\" needs " +
                                    std::to_string(needed) + " joint angles, got " +
                                    std::to_string(joints.size()));
    }
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here. The
// inverses read earlier members, such as RotRArmFixInv from RotRArmFix or TEndAndRotLArmInv from
// RotLArm and TEndLArm, so moving a declaration could make one read an unset transform.
AnalyticKinematics::AnalyticKinematics()
    : TBaseHead(translation(0.0, 0.0, 126.5)), TEndHead1(translation(48.8, 0.0, 23.81)),
      TEndHead2(translation(53.9, 0.0, 67.9)), RotHead(rotationXYZ(kPi / 2.0, kPi / 2.0, 0.0)),
      TBaseLArm(translation(0.0, 113.0, 100.0)), TEndLArm(translation(55.95, 0.0, 0.0)),
      RotLArm(rotationXYZ(kPi / 2.0, 0.0, kPi / 2.0)), TBaseRArm(translation(0.0, -113.0, 100.0)),
      TEndRArm(translation(-55.95, 0.0, 0.0)), RotRArm(rotationXYZ(kPi / 2.0, 0.0, kPi / 2.0)),
      RotRArmFix(rotationXYZ(0.0, 0.0, -kPi)), RotRArmFixInv(inverse(RotRArmFix)),
      TBaseLLeg(translation(0.0, 55.0, -115.0)), TEndLLeg(translation(0.0, 0.0, -20.0)),
      RotLLeg(rotationZYX(kPi, -kPi / 2.0, 0.0)), TBaseLLegInv(inverse(TBaseLLeg)),
      TEndLLegInv(inverse(TEndLLeg)), RotFixLLeg(rotationXYZ(kPi / 4.0, 0.0, 0.0)),
      TBaseBRLeg(translation(0.0, -55.0, -115.0)), TEndRLeg(translation(0.0, 0.0, -20.0)),
      RotRLeg(rotationZYX(kPi, -kPi / 2.0, 0.0)), TBaseRLegInv(inverse(TBaseBRLeg)),
      TEndRLegInv(inverse(TEndRLeg)), RotFixRLeg(rotationXYZ(-kPi / 4.0, 0.0, 0.0)),
      TBaseLArmInv(inverse(TBaseLArm)), TEndAndRotLArmInv(inverse(RotLArm * TEndLArm)),
      TLArmOldR(rotationXYZ(0.0, 0.0, kPi / 2.0)), TLArmOldEnd(translation(113.7, 0.0, 0.0)),
      TBaseRArmInv(inverse(TBaseRArm)), TEndAndRotRArmInv(inverse(RotRArm * TEndRArm)),
      TRArmOldR(rotationXYZ(0.0, 0.0, kPi / 2.0)), TRArmOldEnd(translation(-113.7, 0.0, 0.0)),
      RotLHshouldP(rotationXYZ(kPi / 2.0, 0.0, 0.0)), RotLHshoulR(rotationXYZ(0.0, 0.0, kPi / 2.0)),
      RotLHelbowY(rotationXYZ(kPi / 2.0, 0.0, kPi / 2.0)), RotLHelbowR(rotationXYZ(0.0, 0.0, kPi / 2.0)),
      RotRHshouldP(rotationXYZ(kPi / 2.0, 0.0, 0.0)), RotRHshoulR(rotationXYZ(0.0, 0.0, -kPi / 2.0)),
      RotRHelbowY(rotationXYZ(kPi / 2.0, 0.0, -kPi / 2.0)), RotRHelbowR(rotationXYZ(0.0, 0.0, -kPi / 2.0)),
      RotRHwristY(rotationXYZ(kPi / 2.0, 0.0, -kPi / 2.0)),
      RotLLhipYP(rotationXYZ(0.0, 3.0 * kPi / 4.0, kPi / 2.0)), RotLLhipR(rotationXYZ(0.0, kPi / 2.0, 0.0)),
      RotLLallPitchs(rotationXYZ(0.0, kPi / 2.0, kPi / 2.0)),
      RotRLhipYP(rotationXYZ(0.0, kPi / 4.0, kPi / 2.0)), RotRLhipR(rotationXYZ(0.0, kPi / 2.0, 0.0)),
      RotRLallPitchs(rotationXYZ(0.0, kPi / 2.0, kPi / 2.0)) {}

// The end rotation has to come before the offset: it turns the ankle frame so that the sole lies
// 20 mm along its -z. With all angles 0 the sole is at (0, 55, -355), as 115 + 120 + 100 + 20 =
// 355.
void AnalyticKinematics::forwardLeftLeg(Transform& EndTransf, double HipYawPitch, double HipRoll,
                                        double HipPitch, double KneePitch, double AnklePitch,
                                        double AnkleRoll) const {
    EndTransf = chainEnd(TBaseLLeg, kinematics::kLeftLegLinks,
                         {HipYawPitch, HipRoll, HipPitch, KneePitch, AnklePitch, AnkleRoll});
    EndTransf.fast_mult(RotLLeg);
    EndTransf.fast_mult(TEndLLeg);
}

// Same order as on the left; base and link table carry the mirroring, so zero angles give (0, -55,
// -355).
void AnalyticKinematics::forwardRightLeg(Transform& EndTransf, double HipYawPitch, double HipRoll,
                                         double HipPitch, double KneePitch, double AnklePitch,
                                         double AnkleRoll) const {
    EndTransf = chainEnd(TBaseBRLeg, kinematics::kRightLegLinks,
                         {HipYawPitch, HipRoll, HipPitch, KneePitch, AnklePitch, AnkleRoll});
    EndTransf.fast_mult(RotRLeg);
    EndTransf.fast_mult(TEndRLeg);
}

// With all angles 0 the arm points straight ahead and the hand is at (218.7, 113, 100), as 105 +
// 57.75 + 55.95 = 218.7.
void AnalyticKinematics::forwardLeftHand(Transform& EndTransf, double ShoulderPitch, double ShoulderRoll,
                                         double ElbowYaw, double ElbowRoll, double EwristYaw) const {
    EndTransf = chainEnd(TBaseLArm, kinematics::kLeftArmLinks,
                         {ShoulderPitch, ShoulderRoll, ElbowYaw, ElbowRoll, EwristYaw});
    EndTransf.fast_mult(RotLArm);
    EndTransf.fast_mult(TEndLArm);
}

void AnalyticKinematics::forwardRightHand(Transform& EndTransf, double ShoulderPitch, double ShoulderRoll,
                                          double ElbowYaw, double ElbowRoll, double EwristYaw) const {
    EndTransf = chainEnd(TBaseRArm, kinematics::kRightArmLinks,
                         {ShoulderPitch, ShoulderRoll, ElbowYaw, ElbowRoll, EwristYaw});
    EndTransf.fast_mult(RotRArm);
    EndTransf.fast_mult(TEndRArm);
    // The right arm's links and hand offset run along negative axes, which leaves x pointing back
    // up the arm; this half turn makes it point forward. It must stay last: before TEndRArm it
    // would send the 55.95 mm back towards the elbow.
    EndTransf.fast_mult(RotRArmFix);
}

// With both angles 0 the top camera is at (53.9, 0, 194.4), the neck height of 126.5 plus its own
// 67.9.
void AnalyticKinematics::forwardCamera(Transform& EndTransf, double HeadYaw, double HeadPitch,
                                       bool topCamera) const {
    EndTransf = chainEnd(TBaseHead, kinematics::kHeadLinks, {HeadYaw, HeadPitch});
    EndTransf.fast_mult(RotHead);
    EndTransf.fast_mult(topCamera ? TEndHead2 : TEndHead1);
}

void AnalyticKinematics::filterForward(Transform& Tmatrix, std::string_view WhatForward,
                                       std::span<const double> joints) const {
    // Clears the caller's transform first, so neither an unknown name nor a short list that throws
    // leaves an old pose in it. Names must match exactly, and for an unknown one the angles are
    // not checked.
    Tmatrix = Transform();
    const auto& j = joints;
    if (WhatForward == "CameraTop" || WhatForward == "CameraBot") {
        requireAngles(WhatForward, joints, 2);
        forwardCamera(Tmatrix, j[0], j[1], WhatForward == "CameraTop");
    } else if (WhatForward == "LeftArm" || WhatForward == "LeftHand") {
        requireAngles(WhatForward, joints, 5);
        forwardLeftHand(Tmatrix, j[0], j[1], j[2], j[3], j[4]);
    } else if (WhatForward == "RightArm" || WhatForward == "RightHand") {
        requireAngles(WhatForward, joints, 5);
        forwardRightHand(Tmatrix, j[0], j[1], j[2], j[3], j[4]);
    } else if (WhatForward == "LeftLeg") {
        requireAngles(WhatForward, joints, 6);
        forwardLeftLeg(Tmatrix, j[0], j[1], j[2], j[3], j[4], j[5]);
    } else if (WhatForward == "RightLeg") {
        requireAngles(WhatForward, joints, 6);
        forwardRightLeg(Tmatrix, j[0], j[1], j[2], j[3], j[4], j[5]);
    }
}

Transform AnalyticKinematics::forwardFromTo(std::string_view start, std::string_view stop,
                                            std::span<const double> jointsStart,
                                            std::span<const double> jointsEnd) const {
    // "Torso" is handled here because filterForward does not know that name and would give the
    // zero transform.
    Transform Tmatrix1 = Transform::identity();
    if (start != "Torso") {
        filterForward(Tmatrix1, start, jointsStart);
    }
    Transform Tmatrix2 = Transform::identity();
    if (stop != "Torso") {
        filterForward(Tmatrix2, stop, jointsEnd);
    }
    // Both poses are given in the torso frame, so inverse(start) * stop is the stop end seen from
    // the start end. From "LeftLeg" to "RightLeg" with all angles 0, the soles come out 110 mm
    // apart.
    Tmatrix1.fast_invert();
    Tmatrix1.fast_mult(Tmatrix2);
    return Tmatrix1;
}

AnalyticKinematics::FKvars AnalyticKinematics::filterForwardFromTo(std::string_view start,
                                                                   std::string_view stop,
                                                                   std::span<const double> jointsStart,
                                                                   std::span<const double> jointsEnd) const {
    const Transform M = forwardFromTo(start, stop, jointsStart, jointsEnd);
    FKvars r;
    r.pointX = M.B(0);
    r.pointY = M.B(1);
    r.pointZ = M.B(2);
    // Reads the angles as a turn about z, then y, then x. The square root is never negative, so
    // angleY stays within a quarter turn either way; close to that quarter turn the arguments for
    // angleZ and angleX all approach 0 and the two are poorly determined.
    r.angleZ = std::atan2(M.A(1, 0), M.A(0, 0));
    r.angleY = std::atan2(-M.A(2, 0), std::sqrt(M.A(2, 1) * M.A(2, 1) + M.A(2, 2) * M.A(2, 2)));
    r.angleX = std::atan2(M.A(2, 1), M.A(2, 2));
    return r;
}
