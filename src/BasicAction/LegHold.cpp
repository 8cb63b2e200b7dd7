/*
 * Reads one leg's six joint controllers into an array indexed by joint number, leaving entry 0
 * zero.
 */
#include "BasicAction/LegHold.h"

#include "Agent/BasicAgent.h"

InverseKinematic::LegAngles sensedLegAngles(const BasicAgent& agent, bool side) {
    InverseKinematic::LegAngles angles{};
    for (int j = 1; j <= 6; ++j)
        angles[j] = agent.bControl.getLegController(side, j).getCurrentAngle();
    return angles;
}
