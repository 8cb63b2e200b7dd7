#pragma once

#include <array>

#include "Mathematics/Vector.h"

// Leg joint angles for a wanted ankle position below the hip.
//
// Inputs are millimetres in the torso frame (x forward, y left, z up): `ankle`
// is where the ankle is to be relative to where it hangs with the leg straight
// below its hip, `torso` moves the hip reference against it; only
// torso - ankle matters, and zero inputs ask for the (nearly) stretched leg.
// Results are degrees with the simulator's signs (a bent knee is negative) in
// theta[1..6]: hip yaw-pitch, hip roll, hip pitch, knee, ankle pitch, ankle
// roll; theta[0] is not a joint.
//
// The geometric solvers take the leg lengths of the configured robot type and
// do not test reachability: a target out of reach gives NaN for hip pitch,
// knee and ankle pitch (the joint controllers hold a joint whose target is
// NaN). The analytical solvers report an unreachable target by returning
// false and leaving theta as it was.
class InverseKinematic {
public:
    using LegAngles = std::array<double, 7>;
    // A leg's six joint angles, hip yaw-pitch first (radians).
    using SensedLeg = std::array<double, 6>;

    // Keeps the sole parallel to the torso; hip yaw-pitch 0.
    void legSolver(const Vector& torso, const Vector& ankle, LegAngles& theta) const;

    // As legSolver, with hip yaw-pitch eng1 (degrees) and a sole correction
    // that levels the foot again. side: false = left leg, true = right leg.
    void legSolverWith1(const Vector& torso, const Vector& ankle, LegAngles& theta, bool side,
                        double eng1) const;

    // Through the analytical model, with a wanted foot rotation (radians).
    // True when a solution was found; only then theta[1..6] is written.
    // fll (the leg's sensed angles) has no influence on the result.
    bool legSolver(const Vector& torso, const Vector& ankle, LegAngles& theta, bool side, SensedLeg fll,
                   double xRot, double yRot, double zRot) const;
    bool legSolver(const Vector& torso, const Vector& ankle, LegAngles& theta, bool side,
                   SensedLeg fll) const;
};
