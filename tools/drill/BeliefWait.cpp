#include "drill/BeliefWait.h"

#include "drill/Measure.h"

#include "BasicAction/SeeBall.h"

namespace drill {

namespace {

constexpr double believedWithinM = 0.2;
constexpr double believedWithinDeg = 10.0;

}  // namespace

bool awaitBelief(Session& session, int maxCycles) {
    for (int i = 0; i < maxCycles; ++i) {
        session.step([](OurPlayer& agent) { agent.seeBall->SeeAll(); });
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
