#pragma once

#include "drill/Pose.h"
#include "drill/Session.h"

namespace drill {

// Sets the player's belief to the pose the trainer put it at, upright: the world model carries its
// orientation by the gyroscope, which does not see a move, and vision corrects only the heading.
void believe(OurPlayer& agent, const Pose& truth);

// Runs cycles of the head scan until, in a vision cycle, the player believes itself within 0.2 m
// and 10 degrees of where it truly stands (a robot the trainer has moved localises only over some
// cycles), for at most maxCycles. Whether it came to believe so.
bool awaitBelief(Session& session, int maxCycles);

}  // namespace drill
