#pragma once

#include <array>

#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Vector.h"

class BasicAgent;

// The solved leg angles of one phase of a step: row 0 the stepping leg, row 1 the other.
using PhaseAngles = std::array<InverseKinematic::LegAngles, 2>;

// One phase of a gait's leg step, the piece every gait shares: both legs solved by the geometric
// leg solver for the phase's torso point and their ankle points (mm, the solver's frame), each
// with its hip yaw-pitch (degrees), then driven with `gain` percent, joint 1 to 6, each joint of
// the stepping leg `side` (false left, true right) just before the same joint of the other leg.
// The gaits count phases, so no target waits for its joint (tolerance 0). A leg without a
// solution is driven to what the solver left in its row of `angles`.
void driveLegPhase(BasicAgent& agent, const InverseKinematic& ik, bool side, const Vector& torso,
                   const Vector& steppingAnkle, const Vector& otherAnkle, float gain, PhaseAngles& angles,
                   double steppingHipYaw = 0, double otherHipYaw = 0);
