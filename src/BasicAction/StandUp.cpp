#include "BasicAction/StandUp.h"

#include "Agent/Agent.h"
#include "BasicAction/Reset.h"

// Keyframes are (joint, angle in degrees, gain in percent, tolerance in degrees). A stage is either
// "chained": its targets are issued in order, each only when every earlier one has arrived in the
// same cycle (written with &&), or "all": every target is issued every cycle (each call made before
// its result is combined) and the stage ends when all have arrived.

namespace {

constexpr bool kRight = true;
constexpr bool kLeft = false;

// Front: the hips fold from this cycle of stage 1 on, and stage 1 lasts at least this long.
constexpr int kFrontHipStartCycle = 16;
constexpr int kFrontStageCycles = 36;
// Stage 2, the ankles up, lasts at least this long, and stage 3 opens the hips at this gain
// (percent), so that the body has settled on its feet and hands before the torso comes up, and
// comes up slowly. On the reference server (the getup drill) the front get-up stood 31 times in 50
// with 36 cycles and gain 10; 48 in 50 with 36 cycles and gain 5; 183 in 190 with 60 cycles and
// gain 10 (falling back in stage 3); 60 in 60 with 60 cycles and gain 5.
constexpr int kFrontAnkleStageCycles = 60;
constexpr int kFrontRisingHipGain = 5;
// The stances that end the get-ups: the gain of hip yaw-pitch and ankle roll, and of the other
// joints (percent). From the front the other joints at 20 instead of 5 take the stance in 0.44 s
// instead of 1.16 s, with no fall in it in 220 get-ups. From the back every faster stance toppled
// the robot more often: hip yaw-pitch and ankle roll at 8 stood 100 of 100 times from a fall onto
// the back but 9 of 18 after a side dive rolled it onto its back (18 of 20 at 4), and the other
// joints at 6 or more stood 45 of 50 (gains 8/6), 4 of 10 (8/8) and 3 of 10 (16/16).
// Back: stage 4 folds the knees and ankles and turns the legs out at this gain (percent). At 30 the
// torso tipped as the legs came under it, and after a side dive rolled the robot onto its back the
// stance from there fell 4 times in 40; at 15 it sits up straight and stood 60 of 60 times (the dive
// drill with the side dives alone), 20 of 20 from a fall onto the back.
constexpr int kBackFoldGain = 15;
constexpr int kFrontStanceHipAnkleGain = 10;
constexpr int kFrontStanceGain = 20;
constexpr int kBackStanceHipAnkleGain = 4;
constexpr int kBackStanceGain = 4;

}  // namespace

StandUp* StandUp::front() {
    type = AT_STANDUP_FRONT;
    inAction = AT_STANDUP_FRONT;
    return this;
}

StandUp* StandUp::back() {
    type = AT_STANDUP_BACK;
    inAction = AT_STANDUP_BACK;
    return this;
}

StandUp* StandUp::flip() {
    type = AT_FLIP;
    inAction = AT_FLIP;
    return this;
}

bool StandUp::init_front() {
    Agent& a = *agent;
    switch (standUpFState) {
    case 0:  // chained: straighten the legs, then the arms along the body pointing down, the head
        if (a.setAllBothLeg(0, 50, 4) && a.setBothHand(2, 0, 50, 4) && a.setBothHand(3, 0, 50, 4) &&
            a.setBothHand(4, 0, 50, 4) && a.setBothHand(1, -90, 50, 4) && a.setAllHead(0, 50, 4))
            standUpFState = 1;
        return false;
    case 1: {  // all: arms forward, then the hips fold
        ++counter;
        bool arrived = true;
        if (counter >= kFrontHipStartCycle)
            arrived = a.setBothLeg(3, 100, 90, 4);
        arrived = a.setBothHand(1, 30, 30, 4) && arrived;
        if (arrived && counter >= kFrontStageCycles) {
            counter = 0;
            standUpFState = 2;
        }
        return false;
    }
    case 2:  // all: ankles up
        ++counter;
        if (a.setBothLeg(5, -15, 60, 3) && counter >= kFrontAnkleStageCycles) {
            counter = 0;
            standUpFState = 3;
        }
        return false;
    case 3:  // all: hips open slowly, the torso comes up over the feet
        if (a.setBothLeg(3, 45, kFrontRisingHipGain, 5))
            standUpFState = 4;
        return false;
    case 4: {
        Reset& stance = *a.reset;
        stance.execute(0, kFrontStanceHipAnkleGain, kFrontStanceGain);
        if (!stance.init())
            return false;
        standUpFState = 0;
        return true;
    }
    default:
        return false;
    }
}

bool StandUp::init_back() {
    Agent& a = *agent;
    switch (standUpBState) {
    case 0: {  // all: every joint to 0
        const bool legs = a.setAllBothLeg(0, 20, 2);
        const bool arms = a.setAllBothHand(0, 30, 6);
        const bool head = a.setAllHead(0, 100, 6);
        if (legs && arms && head)
            standUpBState = 1;
        return false;
    }
    case 1:  // chained: arms back over the head, elbows bent to push
        if (a.setBothHand(1, -120, 100, 6) && a.setHand(4, kRight, 65, 30, 6) &&
            a.setHand(4, kLeft, -65, 30, 6))
            standUpBState = 2;
        return false;
    case 2:  // all: sit up
        if (a.setBothLeg(3, 100, 100, 6))
            standUpBState = 3;
        return false;
    case 3:  // all: arms down again
        if (a.setAllBothHand(0, 30, 6))
            standUpBState = 4;
        return false;
    case 4: {  // all: knees and ankles fold, the hips turn the legs under the body
        const bool knees = a.setBothLeg(4, -100, kBackFoldGain, 6);
        const bool ankles = a.setBothLeg(5, -30, kBackFoldGain, 6);
        const bool rightHip = a.setLeg(1, kRight, -90, kBackFoldGain, 6);
        const bool leftHip = a.setLeg(1, kLeft, -90, kBackFoldGain, 6);
        if (knees && ankles && rightHip && leftHip)
            standUpBState = 5;
        return false;
    }
    case 5: {
        Reset& stance = *a.reset;
        stance.execute(0, kBackStanceHipAnkleGain, kBackStanceGain);
        if (!stance.init())
            return false;
        standUpBState = 0;
        inAction = AT_NONE;
        return true;
    }
    default:
        return false;
    }
}

bool StandUp::init_flip() {
    Agent& a = *agent;
    switch (flipState) {
    case 0:  // chained: the legs fold so that the body rolls onto its back
        if (a.setBothLeg(1, -90, 30, 2) && a.setBothLeg(4, -100, 30, 2) && a.setBothLeg(5, -30, 30, 2))
            flipState = 1;
        return false;
    case 1:
        type = AT_STANDUP_BACK;
        flipState = 0;
        inAction = AT_NONE;
        return true;
    default:
        return false;
    }
}

void StandUp::resetVars(ActionType actionType) {
    switch (actionType) {
    case AT_ALL:
        type0 = type1 = 0;
        counter = 0;
        standUpBState = 0;
        flipState = 0;
        // An interrupted get-up from the front would otherwise resume where it stopped, reach the
        // stance while still lying and report done.
        standUpFState = 0;
        break;
    case AT_STANDUP_FRONT:
        type0 = type1 = 0;
        counter = 0;
        break;
    case AT_STANDUP_BACK:
        standUpBState = 0;
        break;
    case AT_FLIP:
        standUpBState = 0;
        flipState = 0;
        break;
    default:
        break;
    }
}
