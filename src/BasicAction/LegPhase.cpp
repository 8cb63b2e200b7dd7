/*
 * Solves both legs before sending the first joint command, and ignores what setLeg returns, so a
 * phase is finished within one call.
 */
#include "BasicAction/LegPhase.h"

#include "Agent/BasicAgent.h"

namespace {

constexpr float kPhaseTolerance = 0;  // degrees: the gaits never wait for a joint

}  // namespace

void driveLegPhase(BasicAgent& agent, const InverseKinematic& ik, bool side, const Vector& torso,
                   const Vector& steppingAnkle, const Vector& otherAnkle, float gain, PhaseAngles& angles,
                   double steppingHipYaw, double otherHipYaw) {
    const bool other = !side;
    // Both solves share one torso point, so the two rows describe a single body pose.
    ik.legSolverWith1(torso, steppingAnkle, angles[0], side, steppingHipYaw);
    ik.legSolverWith1(torso, otherAnkle, angles[1], other, otherHipYaw);
    for (int j = 1; j <= 6; ++j) {
        agent.setLeg(j, side, static_cast<float>(angles[0][j]), gain, kPhaseTolerance);
        agent.setLeg(j, other, static_cast<float>(angles[1][j]), gain, kPhaseTolerance);
    }
}
