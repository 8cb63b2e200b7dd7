#pragma once

#include "drill/Figures.h"
#include "drill/Pose.h"
#include "drill/Session.h"

namespace drill {

// A command of the forward steering walk as the behaviours give it.
struct WalkOrder {
    int mode = 0;         // 0 walking, 1 dribbling
    float speed = 1.0f;   // ceiling of the walk's joint speed ramp
    double error = 10.0;  // degrees: the walk turns while the target lies farther off the heading
};

// When a walk ends: at its first report once the player believes itself near the target, as a
// caller's change of action ends it (then it takes the forward-walk stance and stands), or when
// the time is up.
// Within slowWithin of the target (by belief) the walk goes on at slowSpeed, as the approach to a
// point does for its last metre. With believeTruth the player's world model is given the true
// position and heading before every cycle, so that the walk is judged apart from the
// localisation.
struct WalkEnd {
    double stopRadius = 0.0;   // m; 0: walk until the time is up
    double maxSeconds = 60.0;  // s of walking
    bool believeTruth = false;
    double slowWithin = 0.0;  // m; 0: no slowing down
    float slowSpeed = 0.3f;
};

// A target that jumps while the robot walks, as a dribbler's side step moves it: once the robot
// has come afterMetres along the line to the first target, the target becomes the point
// sideMetres to the left of the line, abeam of where the robot then stands.
struct TargetJump {
    double afterMetres = 0.0;  // 0: the target stays
    double sideMetres = 2.0;
};

// One walk, from the ground truth of every cycle. Distances along and across are measured on the
// straight line from the start to the target.
struct WalkRecord {
    bool fell = false;
    bool fellStopping = false;    // the fall came after the stop, in the stance
    bool fellSlowing = false;     // the fall came while the walk was slowed near the target
    bool stopped = false;         // it came near the target by its belief and stopped
    bool settled = false;         // then it reached the stance within 2 s
    double seconds = 0.0;         // of walking, until the stop, the fall or the time-out
    double steadySpeed = 0.0;     // m/s along the line after the first 2 s, until it slows down (scene times)
    double progress = 0.0;        // m along the line at the end of the walk
    double sidewaysWorst = 0.0;   // m, largest distance from the line
    double pathLength = 0.0;      // m walked
    double finalDistance = 0.0;   // m from the target once it stands (or where it fell)
    double headingOffMean = 0.0;  // degrees, mean of the true heading's angle to the line
    int steps = 0;                // leg steps completed
    bool jumped = false;          // the target jumped (TargetJump)
    double ramp = 0.0;            // the walk's joint speed ramp factor when it ended
};

// Holds the forward-walk stance for the given cycles, wherever the robot is; whether it stood in
// the stance in the last of them.
bool holdStance(Session& session, int cycles);

// Before kick-off (so the belief faces +x, as the trainer places the robot) with the game time
// back at 0 (so that a long run of walks never reaches the end of a half), the stance (legs
// that stay far from it are freed in the air; when that does not help either, a joint of the
// robot no longer moves and DrillError is thrown), the trainer's move to start (own team's frame,
// facing +x), the stance again while the belief follows; then play on.
void standAt(Session& session, float x, float y);

// How a walk ended, in a word or two: "stopped", "timed out", "fell", "fell slowing" or "fell
// stopping".
const char* outcome(const WalkRecord& r);

// Walks from where the robot stands towards the target (own team's frame), from the walk's
// start state, until the end; a stopped walk then takes the stance and stands 1 s. The distance
// between the believed and the true position of every vision cycle of the walk goes to
// beliefErrors (m) when given. With a jump the target moves on the way; the distances along and
// across stay those of the first line, the final distance is the last target's.
WalkRecord walkTowards(Session& session, const WalkOrder& order, float targetX, float targetY,
                       const WalkEnd& end, Samples* beliefErrors = nullptr, const TargetJump& jump = {});

}  // namespace drill
