#pragma once

#include <vector>

namespace drill {

// The searched numbers of the forward steering walk's profile ("omniWalk"), in the file's own
// units. Xankle is searched per phase; the lift rises over the first two phases and comes down in
// the last two by the same amounts; the rotation is the same in every phase (negative turns
// towards the target).
namespace walkprofile {
enum Parameter {
    speed,
    xTorso,
    yTorso,
    zTorso,
    xAnkle0,
    xAnkle1,
    xAnkle2,
    xAnkle3,
    lift0,
    lift1,
    rotation,
    count
};
}  // namespace walkprofile

// An environment variable as a number, or the fallback when it is not set.
int environmentNumber(const char* name, int fallback);

// Puts the numbers into the loaded "omniWalk" profile, which the walk reads every cycle.
void applyWalkProfile(const std::vector<double>& x);

// The numbers of the shipped "omniWalk" file (its first two lift entries and its first rotation
// entry), or the eleven numbers of WALKSEARCH_START (to go on from where an ended search stood);
// DrillError when those are not eleven.
std::vector<double> walkProfileStart();

}  // namespace drill
