#pragma once

#include "drill/Session.h"

#include <functional>

namespace drill {

// Steps of the drills that run the player's own skills, as the decision would.

// Holds the plain stance for one cycle; true once it is reached.
bool holdStance(OurPlayer& agent);
// The plain stance, for at most maxCycles; true once it is reached.
bool takeStance(Session& session, int maxCycles);
// The trainer stands the robot at the pose (its team's frame): the stance first, where it lies or
// stands, so that it lands on its feet, then the move, then the stance again (each for at most
// stanceCycles).
void standAt(Session& session, const Pose& pose, int stanceCycles);
// The get-up of a fallen robot through the arbiter, chosen once by the fall's direction (a side
// fall rolls onto the back first), then the stance held while the robot stands for standCycles.
// The seconds from the start until the robot stood, or -1 when it did not within maxCycles. With
// again, a robot still lying a second after the stand-up reported done is got up once more, as the
// decision does. stanceSeconds, when given, gets the seconds the last stage, the stance, took until
// the stand-up reported done; afterCycle, when given, runs after every cycle.
double getUp(Session& session, int maxCycles, int standCycles, bool again = false,
             double* stanceSeconds = nullptr, const std::function<void()>& afterCycle = {});

}  // namespace drill
