#include "BasicAction/SeeBall.h"

#include <algorithm>

#include "Agent/Agent.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kRecentlySeen = 0.12f;  // s
constexpr float kScanPan = 120;         // degrees, either end of a sweep
constexpr float kScanTilt = -45;        // degrees, looking down
constexpr float kSlowTilt = -40;        // degrees, the slow scan's nod
constexpr float kSlowSweepStep = 40;    // degrees the slow scan's outer pan changes by per pass
// A ball last seen this near on the ground is looked at, head down, instead of swept for: a level
// sweep does not see a ball within about 0.3 m. A ball not seen there for longer is searched again.
constexpr float kBallAtFeet = 1.0f;     // m
constexpr float kLookAtBallFor = 1.0f;  // s since the last sighting

}  // namespace

bool SeeBall::seen() {
    const WorldModel& wm = *agent->WM;
    return wm.gameTime - wm.ball->getLastTimeSeen() < kRecentlySeen;
}

bool SeeBall::ballAtFeet() {
    WorldModel& wm = *agent->WM;
    const Ball& ball = *wm.ball;
    return wm.gameTime - ball.getLastTimeSeen() < kLookAtBallFor &&
           wm.getAgentPosition().getDistanceOnGround(ball.getGlobalPosition()) < kBallAtFeet;
}

void SeeBall::SeeAll() {
    constexpr float kGain = 70;      // percent
    constexpr float kTolerance = 5;  // degrees
    if (ballAtFeet()) {
        // Pan towards where the ball was last seen, head down; the sweep starts level afterwards.
        const float bearing = Degree::normalizeAngle(
            static_cast<float>(agent->WM->getAngleTo(agent->WM->ball->getGlobalPosition())));
        agent->setHead(1, std::clamp(bearing, -kScanPan, kScanPan), kGain, kTolerance);
        agent->setHead(2, kScanTilt, kGain, kTolerance);
        aroundState = 0;
        lookDown = 0;
        return;
    }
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
        if (lookDown == 1) {
            lookDown = 0;
            aroundState = 0;
        } else if (seen()) {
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
