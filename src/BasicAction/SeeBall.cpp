/*
 * Steps the head through pan and tilt targets, one stage per call at most. Each call reissues the
 * current stage's target and moves on only when setHead returns true, so a scan needs calling
 * again every cycle. The continuous scan keeps its stage in a static but its look-down flag in the
 * object, while the slow scan's progress is all per object.
 */
#include "BasicAction/SeeBall.h"

#include "Agent/Agent.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kRecentlySeen = 0.12f;  // s
constexpr float kScanPan = 120;         // degrees, either end of a sweep
constexpr float kScanTilt = -45;        // degrees, looking down
constexpr float kSlowTilt = -40;        // degrees, the slow scan's nod
constexpr float kSlowSweepStep = 40;    // degrees the slow scan's outer pan changes by per pass

}  // namespace

bool SeeBall::seen() {
    const WorldModel& wm = *agent->WM;
    return wm.gameTime - wm.ball->getLastTimeSeen() < kRecentlySeen;
}

void SeeBall::SeeAll() {
    constexpr float kGain = 70;      // percent
    constexpr float kTolerance = 5;  // degrees
    switch (aroundState) {
    case 0:
        if (agent->setHead(2, 0, kGain, kTolerance))
            aroundState = 1;
        break;
    case 1:
        if (agent->setHead(1, kScanPan, kGain, kTolerance))
            aroundState = 2;
        break;
    case 2:
        if (!agent->setHead(1, -kScanPan, kGain, kTolerance))
            break;
        // This sweep was the one looking down, so stage 0 levels the head before the next, whether
        // or not the ball was seen.
        if (lookDown == 1) {
            lookDown = 0;
            aroundState = 0;
        } else if (seen()) {
            // Checked again on each call while the tilt below is still under way, so a sighting
            // then starts the next sweep at once.
            aroundState = 1;
        } else if (agent->setHead(2, kScanTilt, kGain, kTolerance)) {
            lookDown = 1;
            aroundState = 1;
        }
        break;
    default:
        break;
    }
}

void SeeBall::lookForBall() {
    constexpr float kGain = 7;       // percent
    constexpr float kTolerance = 5;  // degrees
    const auto pan = [&](float angle) { return agent->setHead(1, angle, kGain, kTolerance); };
    const auto tilt = [&](float angle) { return agent->setHead(2, angle, kGain, kTolerance); };
    bool reached = false;
    switch (state) {
    case 0:
        reached = pan(0);
        break;
    case 1:
    case 4:
    case 7:
        reached = tilt(kSlowTilt);
        break;
    case 2:
    case 5:
        reached = tilt(0);
        break;
    case 3:
        reached = pan(static_cast<float>(d));
        break;
    case 6:
        reached = pan(static_cast<float>(-d));
        break;
    case 8:
        if (tilt(0)) {
            state = 0;
            // Flipping s first makes the outer pan alternate: d = -80 with s = 1 becomes s = -1, d
            // = -120, and the next pass returns to -80.
            s = -s;
            d += static_cast<int>(kSlowSweepStep) * s;
        }
        return;
    default:
        return;
    }
    if (reached)
        ++state;
}
