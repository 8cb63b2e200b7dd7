#pragma once

#include "drill/Pose.h"
#include "drill/Session.h"

namespace drill {

// What one turn of the turning skills did, from the ground truth.
struct TurnOutcome {
    bool done = false;         // the skill reported done within the trial's cycles
    bool fell = false;         // at any time, the settling after done included
    double seconds = 0.0;      // from the first command to done (the whole trial when not done)
    double errorDeg = 0.0;     // after settling: the true heading against the wanted one, magnitude
    double driftM = 0.0;       // the torso's move on the ground
    double pairTurnDeg = 0.0;  // the largest turn of the body over a pair of steps, magnitude
    int steps = 0;             // leg steps completed
    bool unsettled = false;    // the placed robot did not come to believe itself where it stands
    // Turning around the ball only.
    double ballMovedM = 0.0;      // how far the ball was pushed
    double ballBearingDeg = 0.0;  // after settling: where the ball lies off the heading, magnitude
};

// The turn on the spot: the trainer places the player at start (its team's frame) and it turns
// to face a point 10 m away, offset degrees off its true heading, within tolerance; then it
// stands still for half a second. The skill is reset first, as the arbiter does when it switches
// to a turn. Before the skill starts, the player scans with its head until it believes itself
// where it stands (or the wait runs out, and the outcome says so): the skill turns by its belief.
TurnOutcome turnOnTheSpot(Session& session, const Pose& start, float offset, double tolerance, int maxCycles);

// Turning around the ball: placed at start with the ball 0.2 m ahead, the player turns around it
// until it faces a point 10 m beyond the ball, offset degrees off its true heading, within
// tolerance; then it stands still for half a second. Needs PlayOn (the ball is placed). The skill
// is reset first, so that every trial starts from the stance.
TurnOutcome turnAroundBall(Session& session, const Pose& start, float offset, double tolerance,
                           int maxCycles);

}  // namespace drill
