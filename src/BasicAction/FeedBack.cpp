/*
 * Counters a beginning fall by moving the arms. The accelerometer's dominant axis gives the
 * direction of the lean, and execute turns that into arm targets. It returns true when there is
 * nothing to counter or the arms have arrived.
 */
#include "BasicAction/FeedBack.h"

#include <cmath>
#include <iostream>

#include "Agent/Agent.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr bool kRight = true;
constexpr bool kLeft = false;

// Accelerometer bounds, m/s^2.
constexpr float kNearFall = 1.5f;
constexpr float kSideFallEnd = 5.5f;  // beyond it a sideways or backward lean is no near fall
constexpr float kHardLean = 4.0f;     // the arms swing further past it

}  // namespace

IsNearFall FeedBack::isNearFall() {
    const Vector& acc = agent->WM->mySelf->getAccellerator();
    const float ax = acc.x;
    const float ay = acc.y;
    // Only the larger component decides, and a tie goes to y. For example, ax = -3 with ay = 1
    // gives NEAR_FALL_RIGHT, while ax = -6 is past the bound and gives NONE2.
    if (std::fabs(ax) > std::fabs(ay)) {
        stateF = 1;
        if (-kSideFallEnd < ax && ax < -kNearFall)
            return NEAR_FALL_RIGHT;
        if (ax > kNearFall)
            return NEAR_FALL_LEFT;
        return NONE2;
    }
    stateF = 2;
    if (kNearFall < ay && ay < kSideFallEnd)
        return NEAR_FALL_BACK;
    if (ay < -kNearFall)
        return NEAR_FALL_FRONT;
    return NONE2;
}

bool FeedBack::execute() {
    const IsNearFall r = isNearFall();
    const ActionType running = agent->runningAction();
    // During a reset or stand-up reset the arms are left alone, so these commands do not overwrite
    // that motion's own.
    if (r == NONE2 || r == FALL2 || running == AT_RESET || running == AT_STANDUP_RESET)
        return true;

    const float ay = agent->WM->mySelf->getAccellerator().y;
    switch (r) {
    case NEAR_FALL_FRONT:
        // At ay = -2 the arms go to -50, at -4.5 to -90.
        return agent->setBothHand(1, ay < -kHardLean ? -90.0f : -50.0f, 80, 2);
    case NEAR_FALL_BACK:
        return agent->setBothHand(1, ay > kHardLean ? 0.0f : -20.0f, 100, 2);
    case NEAR_FALL_RIGHT:
        return agent->setHand(1, kLeft, 10, 90, 2);
    case NEAR_FALL_LEFT: {
        // Both results are stored first so that each arm is driven in every cycle.
        const bool shoulder = agent->setHand(1, kLeft, 10, 90, 2);
        const bool roll = agent->setHand(2, kRight, -90, 90, 2);
        if (shoulder && roll) {
            std::cout << "TRUE\n";
            return true;
        }
        return false;
    }
    default:
        return true;
    }
}

bool FeedBack::fall() {
    a = agent->findCOM();
    switch (fstate) {
    case 1:
        agent->setLeg(5, kLeft, 15, 30, 5);
        agent->setLeg(5, kRight, 15, 30, 5);
        return true;
    case 2:
        return true;
    default:
        return false;
    }
}
