// Closed-form inverse kinematics of the analytical model's legs. The geometry
// yields up to two candidates per joint; every combination within the joint
// limits is run through the forward chain and kept only when it really puts
// the sole at the target position.

#include <array>
#include <cmath>

#include "Kinematics/AnalyticChains.h"
#include "Kinematics/AnalyticKinematics.h"
#include "Kinematics/SafeTrig.h"

using kinematics::inRange;
using kinematics::kPi;
using kinematics::safeAcos;
using kinematics::safeAsin;

namespace {

constexpr double kThigh = 120.0;  // mm
constexpr double kShank = 100.0;  // mm
// thigh^2 + shank^2 and 2 * thigh * shank, mm^2
constexpr double kLegSquares = kThigh * kThigh + kShank * kShank;
constexpr double kLegProduct = 2.0 * kThigh * kShank;

struct Limits {
    double lo;
    double hi;
};

struct LegLimits {
    Limits ankleRoll;
    Limits hipRoll;
    Limits hipPitch;
};

// Joint limits in radians, model signs; every bound inclusive.
constexpr Limits kKneePitch{-0.103, 3.14};
constexpr Limits kAnklePitch{-3.14, 3.14};
constexpr Limits kHipYawPitch{-1.1453, 0.7408};
constexpr LegLimits kLeftLimits{{-1.0, 2.0}, {-0.3794, 0.7904}, {-1.7739, 0.484}};
constexpr LegLimits kRightLimits{{-2.0, 1.0}, {-0.7383, 0.4147}, {-1.7723, 0.4856}};

bool within(double v, const Limits& l) { return inRange(v, l.lo, l.hi); }

// asin whose result, when the argument lies truly outside [-1, 1], is replaced
// by -pi/2 for a negative ratio and pi/2 otherwise; `mirror` becomes pi for a
// non-negative angle and -pi otherwise (also for that NaN case), so that
// mirror - angle is the second angle with the same sine.
double asinWithMirror(double ratio, double argument, double& mirror) {
    double a = safeAsin(argument);
    mirror = a >= 0.0 ? kPi : -kPi;
    if (std::isnan(a)) {
        a = ratio < 0.0 ? -kPi / 2.0 : kPi / 2.0;
    }
    return a;
}

}  // namespace

AnalyticKinematics::LegSolutions AnalyticKinematics::inverseLeftLeg(double px, double py, double pz,
                                                                    double rx, double ry, double rz) const {
    Transform T;
    makeTransformation(T, px, py, pz, rx, ry, rz);
    return inverseLeftLeg(T);
}

AnalyticKinematics::LegSolutions AnalyticKinematics::inverseRightLeg(double px, double py, double pz,
                                                                     double rx, double ry, double rz) const {
    Transform T;
    makeTransformation(T, px, py, pz, rx, ry, rz);
    return inverseRightLeg(T);
}

AnalyticKinematics::LegSolutions AnalyticKinematics::inverseLeftLeg(const Transform& targetPoint) const {
    return inverseLeg(targetPoint, false);
}

AnalyticKinematics::LegSolutions AnalyticKinematics::inverseRightLeg(const Transform& targetPoint) const {
    return inverseLeg(targetPoint, true);
}

AnalyticKinematics::LegSolutions AnalyticKinematics::inverseLeg(const Transform& target, bool right) const {
    LegSolutions solutions;
    const LegLimits& limits = right ? kRightLimits : kLeftLimits;
    const Transform& Tinit = target;

    Transform Tstart;
    Transform b;  // the hip seen from the frame before the ankle pitch
    std::array<double, 3> t{};
    try {
        const Transform base =
            right ? TBaseRLegInv * target * TEndRLegInv : TBaseLLegInv * target * TEndLLegInv;
        const Transform Rot = (right ? RotFixRLeg : RotFixLLeg) * base;
        Tstart = Rot;
        const Transform RotInv = inverse(Rot);
        t[0] = RotInv.B(0);
        t[1] = RotInv.B(1);
        t[2] = RotInv.B(2);
    } catch (const SingularMatrixInvertionException&) {
        return solutions;
    }

    const double distance = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    const double knee = kPi - safeAcos((kLegSquares - distance * distance) / kLegProduct);
    if (std::isnan(knee)) {
        return solutions;  // out of reach
    }
    const double a6 = std::atan(t[1] / t[2]);
    if (!within(a6, limits.ankleRoll)) {
        return solutions;
    }

    try {
        Transform T6i;
        makeDHTransformation(T6i, 0.0, -kPi / 2.0, 0.0, a6);
        T6i.fast_mult(RotRLeg);  // the same rotation for both legs
        T6i.fast_invert();
        Tstart.fast_mult(T6i);
        b = inverse(Tstart);
    } catch (const SingularMatrixInvertionException&) {
        return solutions;
    }
    const double bx = b.B(0);
    const double by = b.B(1);

    for (const double k : {knee, -knee}) {
        if (!within(k, kKneePitch)) {
            continue;
        }
        Transform T4i;
        makeDHTransformation(T4i, -kThigh, 0.0, 0.0, k);
        const double reach = kThigh * std::cos(k) + kShank;
        const double up = reach * by + kThigh * std::sin(k) * bx;
        const double down = reach * reach + kThigh * kThigh * std::sin(k) * std::sin(k);
        double mirror5 = 0.0;
        const double a5first = asinWithMirror(up / down, -up / down, mirror5);

        for (const double a5 : {a5first, mirror5 - a5first}) {
            if (!within(a5, kAnklePitch)) {
                continue;
            }
            Transform R;  // hip rotation left for the three hip joints
            try {
                Transform T5i;
                makeDHTransformation(T5i, -kShank, 0.0, 0.0, a5);
                R = Tstart * inverse(T4i * T5i);
            } catch (const SingularMatrixInvertionException&) {
                continue;
            }
            const double t2 = safeAcos(R.A(1, 2));
            const std::array<double, 2> hipRollCandidates{right ? kPi / 4.0 + t2 : t2 - kPi / 4.0,
                                                          right ? kPi / 4.0 - t2 : -t2 - kPi / 4.0};
            for (const double hipRoll : hipRollCandidates) {
                if (!within(hipRoll, limits.hipRoll)) {
                    continue;
                }
                const double s = std::sin(right ? hipRoll - kPi / 4.0 : hipRoll + kPi / 4.0);
                double mirror3 = 0.0;
                const double a3first = asinWithMirror(R.A(1, 1) / s, R.A(1, 1) / s, mirror3);
                for (const double a3 : {a3first, mirror3 - a3first}) {
                    if (!within(a3, limits.hipPitch)) {
                        continue;
                    }
                    double t1 = safeAcos(R.A(0, 2) / s);
                    if (std::isnan(t1)) {
                        t1 = 0.0;
                    }
                    for (const double hipYawPitch : {kPi / 2.0 + t1, kPi / 2.0 - t1}) {
                        if (!within(hipYawPitch, kHipYawPitch)) {
                            continue;
                        }
                        const LegSolutions::Solution candidate{hipYawPitch, hipRoll, a3, k, a5, a6};
                        Transform end;
                        filterForward(end, right ? "RightLeg" : "LeftLeg", candidate);
                        try {
                            if (end.almostEqualTo(Tinit)) {
                                solutions.push_back(candidate);
                            }
                        } catch (const SingularMatrixInvertionException&) {
                            return solutions;
                        }
                    }
                }
            }
        }
    }
    return solutions;
}
