// Closed-form inverse kinematics of the analytical model's head (which yaw and
// pitch put a camera at a point) and arms (which five angles put the hand at a
// point). As for the legs, every candidate is checked with the forward chain.

#include <array>
#include <cmath>
#include <iostream>

#include "Kinematics/AnalyticChains.h"
#include "Kinematics/AnalyticKinematics.h"
#include "Kinematics/SafeTrig.h"

using kinematics::inRange;
using kinematics::kPi;
using kinematics::safeAcos;
using kinematics::safeAsin;

namespace {

// Camera offsets from the neck in the x-z plane (mm), as a distance and an
// angle (rad).
constexpr double kTopCameraX = 53.9;
constexpr double kTopCameraZ = 67.9;
// Hypotenuse of the two offsets above, sqrt(53.9^2 + 67.9^2) = 86.69, so it has to change with
// them.
constexpr double kTopCameraDistance = 86.69267558450368;
// Measured from the z axis towards x: atan(53.9 / 67.9) = 0.671.
constexpr double kTopCameraAngle = 0.6709578581273848;
constexpr double kBottomCameraX = 48.8;
constexpr double kBottomCameraZ = 23.81;
constexpr double kBottomCameraDistance = 54.29876702099229;
constexpr double kBottomCameraAngle = 1.1168675452978125;
constexpr double kNeckHeight = 126.5;         // mm above the torso origin
constexpr double kHeadPitchLimit = 2.0857;    // rad, both directions
constexpr double kYawNegateLow = -0.5149;     // rad
constexpr double kYawNegateHigh = 0.672;      // rad
constexpr double kCameraPositionSlack = 1.0;  // mm per coordinate

constexpr double kUpperArm = 105.0;                                            // mm
// The wrist offset of 57.75 plus the 55.95 by which the forward chain puts the hand beyond the
// wrist.
constexpr double kLowerArm = 113.7;                                            // mm, elbow to hand
constexpr double kShoulderY = 113.0;                                           // mm
constexpr double kShoulderZ = 100.0;                                           // mm
constexpr double kArmSquares = kUpperArm * kUpperArm + kLowerArm * kLowerArm;  // 23952.69 mm^2
constexpr double kArmProduct = 2.0 * kUpperArm * kLowerArm;                    // 23877 mm^2
constexpr double kWristOffset = 57.75;                                         // mm
constexpr double kElbowRollLimit = 1.5446;                                     // rad
// The straight-elbow bound is the single-precision 0.00001.
constexpr double kElbowStraight = 9.999999747378752e-06;  // rad
constexpr double kShoulderRollLow = -0.3142;              // rad (left arm; mirrored right)
constexpr double kShoulderRollHigh = 1.3265;              // rad
constexpr double kElbowYawLimit = 2.0875;                 // rad
constexpr double kShoulderPitchLimit = 2.0857;            // rad
constexpr double kNearZero = 1e-09;

}  // namespace

// Only the position counts for the head: the Transform overload reads just the translation, so rx,
// ry and rz do not change the result.
AnalyticKinematics::HeadSolutions AnalyticKinematics::inverseHead(double px, double py, double pz, double rx,
                                                                  double ry, double rz, bool withAngles,
                                                                  bool topCamera) const {
    Transform T;
    makeTransformation(T, px, py, pz, rx, ry, rz);
    return inverseHead(T, withAngles, topCamera);
}

// The camera's height depends on pitch alone, so pitch is solved first, from pz. The forward reach
// at that pitch then gives the yaw from px, and py enters only in the final check.
AnalyticKinematics::HeadSolutions AnalyticKinematics::inverseHead(const Transform& targetPoint,
                                                                  bool withAngles, bool topCamera) const {
    HeadSolutions solutions;
    if (withAngles) {
        return solutions;
    }
    const double px = targetPoint.B(0);
    const double py = targetPoint.B(1);
    const double pz = targetPoint.B(2);
    const double r = topCamera ? kTopCameraDistance : kBottomCameraDistance;
    const double phi = topCamera ? kTopCameraAngle : kBottomCameraAngle;
    const double camX = topCamera ? kTopCameraX : kBottomCameraX;
    const double camZ = topCamera ? kTopCameraZ : kBottomCameraZ;

    // The camera's height is 126.5 - r * sin(q + phi), with q the pitch minus pi/2. For the top
    // camera at pz = 194.4, a = asin(-67.9 / 86.69) = -0.900, so q = a - phi = -1.571 and
    // headPitch = 0.
    const double a = safeAsin((kNeckHeight - pz) / r);
    const double s = a >= 0.0 ? kPi : -kPi;
    // Two angles share one sine, a and pi - a; using -pi for a negative a keeps the second within
    // a half turn of zero. In the example above it gives -2.242 - 0.671 = -2.913, which is outside
    // the limit.
    for (const double q : {a - phi, (s - a) - phi}) {
        if (!inRange(q, -kHeadPitchLimit, kHeadPitchLimit)) {
            continue;
        }
        // Signed horizontal reach from the neck axis to the camera at this pitch, 53.9 in the same
        // example; px is its share along x, hence cos(yaw) = px / L.
        const double L = camZ * std::cos(q) - camX * std::sin(q);
        const double headPitch = kPi / 2.0 + q;
        double yaw = safeAcos(px / L);
        if (inRange(yaw, kYawNegateLow, kYawNegateHigh)) {
            yaw = -yaw;
        }
        const std::array<double, 2> angles{yaw, headPitch};
        const FKvars fk = filterForwardFromTo("Torso", topCamera ? "CameraTop" : "CameraBot", {}, angles);
        // An arc cosine carries no left or right, so the comparison of y decides whether the yaw's
        // sign fits. A NaN coordinate fails <= and drops the candidate.
        if (std::fabs(fk.pointX - px) <= kCameraPositionSlack &&
            std::fabs(fk.pointY - py) <= kCameraPositionSlack &&
            std::fabs(fk.pointZ - pz) <= kCameraPositionSlack) {
            solutions.push_back(angles);
        }
    }
    return solutions;
}

// Unlike for the head, rx, ry and rz matter here: inverseHand takes the wrist yaw and the upper
// joints out of the rotation block.
AnalyticKinematics::ArmSolutions AnalyticKinematics::inverseLeftHand(double px, double py, double pz,
                                                                     double rx, double ry, double rz) const {
    Transform T;
    makeTransformation(T, px, py, pz, rx, ry, rz);
    return inverseLeftHand(T);
}

AnalyticKinematics::ArmSolutions AnalyticKinematics::inverseRightHand(double px, double py, double pz,
                                                                      double rx, double ry, double rz) const {
    Transform T;
    makeTransformation(T, px, py, pz, rx, ry, rz);
    return inverseRightHand(T);
}

AnalyticKinematics::ArmSolutions AnalyticKinematics::inverseLeftHand(const Transform& targetPoint) const {
    return inverseHand(targetPoint, false);
}

AnalyticKinematics::ArmSolutions AnalyticKinematics::inverseRightHand(const Transform& targetPoint) const {
    return inverseHand(targetPoint, true);
}

// Solves from the hand inwards, and each step needs the one before: elbow roll from the shoulder
// distance, wrist yaw from the shoulder's direction seen at the wrist, then shoulder roll, elbow
// yaw and shoulder pitch from the pose with the wrist turn removed.
AnalyticKinematics::ArmSolutions AnalyticKinematics::inverseHand(const Transform& target, bool right) const {
    ArmSolutions solutions;
    // forwardRightHand ends with RotRArmFix, so that turn is taken off first. It is a pure
    // rotation and leaves the hand's position as it was.
    const Transform Tinit = right ? target * RotRArmFixInv : target;
    const double sign = right ? -1.0 : 1.0;  // mirrors the left arm's y and its angles

    const double dx = Tinit.B(0);
    const double dy = Tinit.B(1) - sign * kShoulderY;
    const double dz = Tinit.B(2) - kShoulderZ;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Law of cosines in the triangle shoulder, elbow, hand: the bend is pi minus the inner angle,
    // negative on the left and positive on the right. At d = 218.7 the cosine is -1 and the bend
    // 0; at d = 154.77 the cosine is 0 and the bend 1.571, just past the 1.5446 limit.
    const double e = sign * -(kPi - safeAcos((kArmSquares - d * d) / kArmProduct));
    const bool elbowOk =
        right ? inRange(e, kElbowStraight, kElbowRollLimit) : inRange(e, -kElbowRollLimit, kElbowStraight);
    if (!elbowOk) {
        return solutions;
    }

    const Transform& TEndAndRotInv = right ? TEndAndRotRArmInv : TEndAndRotLArmInv;
    // With base and hand offset stripped, only the five joint links remain; their inverse puts the
    // shoulder in the wrist frame. A bent elbow moves the shoulder off the wrist's axis by 105 *
    // sin(bend), and the direction of that shift is the wrist yaw.
    const Transform M = inverse((right ? TBaseRArmInv : TBaseLArmInv) * Tinit * TEndAndRotInv);
    const double w = sign * -std::atan2(-M.B(1), M.B(0));

    Transform wrist;
    // Has to match the last entry of the arm link tables, where the left arm has +57.75 and a
    // negated angle and the right arm -57.75 and a plain one.
    makeDHTransformation(wrist, 0.0, -kPi / 2.0, sign * kWristOffset, -sign * w);
    const Transform N = Tinit * TEndAndRotInv * inverse(wrist) * (right ? TRArmOldR : TLArmOldR) *
                        (right ? TRArmOldEnd : TLArmOldEnd);

    const double se = std::sin(e);
    const double ce = std::cos(e);
    // Cosine of the shoulder roll's link angle, from the hand's sideways offset. The elbow limit
    // keeps ce above 0.026, so the divisions are defined. Left arm, straight elbow, N.B(1) =
    // 222.35: 109.35 / 218.7 = 0.5, h = 1.047, and the rolls are 2.618 (out of range) and 0.524.
    const double h = right ? safeAcos(((N.B(1) + kShoulderY) + kLowerArm * N.A(1, 1) * se / ce) /
                                      (-kLowerArm * ce - kUpperArm - kLowerArm * se * se / ce))
                           : safeAcos(((N.B(1) - kShoulderY) - kLowerArm * N.A(1, 1) * se / ce) /
                                      (kLowerArm * ce + kUpperArm + kLowerArm * se * se / ce));

    const std::array<double, 2> shoulderRolls = right ? std::array<double, 2>{h - kPi / 2.0, -h - kPi / 2.0}
                                                      : std::array<double, 2>{kPi / 2.0 + h, kPi / 2.0 - h};
    for (const double SR : shoulderRolls) {
        // The right arm's range is the left one negated with its ends swapped: -1.3265 to 0.3142.
        const bool rollOk = right ? inRange(SR, -kShoulderRollHigh, -kShoulderRollLow)
                                  : inRange(SR, kShoulderRollLow, kShoulderRollHigh);
        if (!rollOk) {
            continue;
        }
        const double g = right ? SR + kPi / 2.0 : SR - kPi / 2.0;
        // The roll limits keep g at least 0.244 away from 0 and from any multiple of pi, so the
        // sine is never zero here. A ratio that leaves no valid arc sine is replaced below by a
        // quarter turn of its sign.
        const double ratio = N.A(1, 2) / std::sin(g);
        double a = safeAsin(ratio);
        if (std::isnan(a)) {
            a = ratio < 0.0 ? -kPi / 2.0 : kPi / 2.0;
        }
        const double s = a < 0.0 ? -kPi : kPi;
        // Both angles with this sine are tried. For a = 0.5 the other is 2.64, beyond 2.0875; both
        // fit only when a is at least about 1.054 in size.
        for (const double c : {a, s - a}) {
            if (!inRange(c, -kElbowYawLimit, kElbowYawLimit)) {
                continue;
            }
            const double cc = std::cos(c);
            const double sc = std::sin(c);
            const double cg = std::cos(g);
            double q = 0.0;
            // The general formula divides by cc, so an elbow yaw near a quarter turn needs the
            // other branches.
            if (cc >= kNearZero || cc <= -kNearZero) {
                q = safeAcos((N.A(0, 2) * sc * cg / cc + N.A(2, 2)) / (cg * cg * sc * sc / cc + cc));
            } else if (cg > -kNearZero && cg < kNearZero) {
                Transform end;
                if (right) {
                    end = inverse(TEndRArm);
                } else {
                    // Steps back along the lower arm to the elbow, whose x over the 105 mm upper
                    // arm is the cosine of the shoulder pitch.
                    makeTranslation(end, -kLowerArm, 0.0, 0.0);
                }
                const double x = (N * end).B(0);
                q = safeAcos(x / kUpperArm);
                if (std::isnan(q)) {
                    q = x / kUpperArm < 0.0 ? -kPi : 0.0;
                }
            } else {
                q = safeAcos(N.A(0, 2) / cg);
                if (!right) {
                    std::cout << q << '\n';
                }
            }
            if (!inRange(q, -kShoulderPitchLimit, kShoulderPitchLimit)) {
                continue;
            }
            // The cosine fixes only the size of the pitch, so both signs go through the forward
            // check. The three loops build at most 2 * 2 * 2 = 8 candidates.
            for (const double SP : {q, -q}) {
                // The left elbow yaw is negated because its link turns with thetaSign -1, the
                // right one with +1.
                const ArmSolutions::Solution candidate{SP, SR, right ? c : -c, e, w};
                Transform end;
                filterForward(end, right ? "RightHand" : "LeftHand", candidate);
                if (end.almostEqualTo(Tinit)) {
                    solutions.push_back(candidate);
                }
            }
        }
    }
    return solutions;
}
