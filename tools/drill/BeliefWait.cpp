/*
 * Brings the player's believed pose and its true pose together: one function writes a given pose
 * straight into the world model, the other steps the session until the believed pose comes close
 * enough.
 */
#include "drill/BeliefWait.h"

#include "drill/Measure.h"

#include "Agent/OurPlayer.h"
#include "BasicAction/SeeBall.h"
#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

namespace drill {

namespace {

constexpr double believedWithinM = 0.2;
constexpr double believedWithinDeg = 10.0;

}  // namespace

void believe(OurPlayer& agent, const Pose& truth) {
    Self& self = *agent.WM->mySelf;
    // Pose carries no height, so the z already believed is kept.
    self.setGlobalPosition(Vector(truth.x, truth.y, self.getGlobalPosition().getZ()));
    Matrix<4, 4> heading;
    for (int i = 0; i < 4; ++i)
        heading(i, i) = 1;
    heading.rotateZ(truth.heading);
    self.setGyroRotation(heading);
}

bool awaitBelief(Session& session, int maxCycles) {
    for (int i = 0; i < maxCycles; ++i) {
        session.step([](OurPlayer& agent) { agent.seeBall->SeeAll(); });
        // A cycle without vision is not judged, yet it still uses up one of maxCycles.
        if (!session.player().sawVision())
            continue;
        const Pose belief = session.player().belief();
        const Pose truth = session.truePose();
        if (positionError(belief, truth) < believedWithinM && headingError(belief, truth) < believedWithinDeg)
            return true;
    }
    return false;
}

}  // namespace drill
