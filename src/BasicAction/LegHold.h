#pragma once

#include "Kinematics/InverseKinematic.h"

class BasicAgent;

// The leg's angles sensed this cycle (degrees, joints 1 to 6 at entries 1 to 6), as the starting
// content of a solver's output: the analytical leg solver leaves its output as it was when a pose
// has no solution, so a leg driven to what it returns then holds where it is.
InverseKinematic::LegAngles sensedLegAngles(const BasicAgent& agent, bool side);
