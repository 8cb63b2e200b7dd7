/*
 * Turns sightings into beam decisions: an off-place verdict makes the next beams() call beam,
 * which clears the verdict.
 */
#include "Decision/BeamCheck.h"

#include <cmath>

void BeamCheck::start() { *this = BeamCheck(); }

void BeamCheck::sight(float headingOff, float aheadOff, float leftOff) {
    // NaN fails these comparisons, so an unseen ball counts as off the place.
    judge(std::fabs(headingOff) <= headingTolerance && aheadOff >= aheadNearest &&
          aheadOff <= aheadFarthest && std::fabs(leftOff) <= leftTolerance);
}

void BeamCheck::judge(bool within) {
    // With sight() called before beams() each cycle, the third cycle after a beam is the first
    // judged.
    if (beamsSent < firstBeams || sinceBeam < settleCycles || offPlace)
        return;
    isLanded = within;
    offPlace = !within;
    sinceJudged = 0;
}

bool BeamCheck::beams() {
    if (beamingOn || beamsSent < firstBeams || offPlace || sinceJudged >= unjudgedCycles) {
        beamsSent += 1;
        sinceBeam = 0;
        sinceJudged = 0;
        offPlace = false;
        isLanded = false;
        return true;
    }
    sinceBeam += 1;
    sinceJudged += 1;
    return false;
}
