#include "BasicAction/Dive.h"

#include <iostream>

#include "Agent/Agent.h"
#include "BasicAction/LegHold.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr bool kRight = true;
constexpr bool kLeft = false;

LogStream& log() { return logger["Agent"]; }

// While it stays down every joint is driven to 0 (degrees) at this gain (percent): a robot held in
// its dive pose rests head down on its spread feet, from where it cannot get up; let go, it lies
// flat on its front.
constexpr float kLyingAngle = 0;
constexpr float kLyingGain = 20;
constexpr float kLyingTolerance = 3;  // degrees

}  // namespace

Dive::Dive() { resetVars(); }

Dive* Dive::execute(int side, double _fCycle, bool rotateSide) {
    type = AT_DIVE;
    inAction = AT_DIVE;
    Side = side;
    RotateSide = rotateSide;
    // The fraction is cut off: 99.9 gives 99 cycles.
    fCycle = static_cast<int>(_fCycle);
    return this;
}

void Dive::resetVars() {
    diveState = 0;
    freezeCycle = 0;
    finish = false;
    fallWait = 0;
}

bool Dive::execute() {
    type = AT_DIVE;
    inAction = AT_DIVE;
    if (Side == 0)
        return front();
    if (Side == -1 || Side == 1)
        return toSide();
    return otherSide();
}

// Puts the stage back to 0, so a further call to execute begins the posture again rather than
// staying down.
bool Dive::finished() {
    diveState = 0;
    finish = true;
    return true;
}

bool Dive::stayDown() {
    log() << "horaaaaaaaa!" << '\n';
    agent->setAll(kLyingAngle, kLyingGain, kLyingTolerance);
    if (freezeCycle < fCycle) {
        ++freezeCycle;
        return false;
    }
    return finished();
}

bool Dive::front() {
    switch (diveState) {
    case 0: {
        // All limbs go to zero first, slowly at 10 percent gain, so the next stage starts from a
        // known posture. The stage is left only when every joint has arrived.
        bool arrived = agent->setAllBothLeg(0, 10, 5);
        arrived = agent->setAllBothHand(0, 10, 5) && arrived;
        arrived = agent->setAllHead(0, 50, 5) && arrived;
        if (arrived) {
            log() << "jeleH" << '\n';
            diveState = 1;
        }
        return false;
    }
    case 1: {
        // Legs spread and bent forward at the hips, arms out to the sides. The hip rolls are the
        // same whichever side RotateSide names.
        bool arrived = agent->setLeg(2, kRight, -45, 70, 5);
        arrived = agent->setLeg(2, kLeft, 45, 70, 5) && arrived;
        arrived = agent->setBothLeg(3, 80, 70, 5) && arrived;
        arrived = agent->setBothLeg(1, -65, 70, 5) && arrived;
        arrived = agent->setHand(2, kRight, -90, 70, 5) && arrived;
        arrived = agent->setHand(2, kLeft, 90, 70, 5) && arrived;
        if (arrived) {
            log() << "khafan!" << '\n';
            diveState = 2;
        }
        return false;
    }
    case 2:
        return stayDown();
    default:
        return false;
    }
}

bool Dive::toSide() {
    std::cout << "gameTime=" << agent->WM->gameTime << '\n';
    bool done = false;
    switch (diveState) {
    case 0: {
        // Each leg takes the pose solved for the other one; a pose without a solution holds the
        // leg it drives where it is.
        const Vector torso(1, 27.0f * static_cast<float>(Side), -2);
        const Vector ankle(0, 0, 0);
        InverseKinematic::LegAngles forLeft = sensedLegAngles(*agent, kRight);
        InverseKinematic::LegAngles forRight = sensedLegAngles(*agent, kLeft);
        agent->solveIkLeg1(torso, ankle, forLeft, kLeft, 0, 0, 0);
        agent->solveIkLeg1(torso, ankle, forRight, kRight, 0, 0, 0);
        for (int j = 1; j <= 6; ++j)
            agent->setLeg(j, kLeft, static_cast<float>(forRight[j]), 100, 5);
        for (int j = 1; j <= 6; ++j)
            agent->setLeg(j, kRight, static_cast<float>(forLeft[j]), 100, 5);
        // This stage lasts a single cycle: arrival of the legs is not awaited, and the next stage
        // commands joint 6 anew.
        diveState = 1;
        fallWait = 0;
        break;
    }
    case 1: {
        const bool rightFirst = Side == 1;
        // Both branches give the right leg -45 and the left leg 45; Side only decides which is
        // commanded first.
        agent->setLeg(6, rightFirst ? kRight : kLeft, rightFirst ? -45 : 45, 100, 10);
        agent->setLeg(6, rightFirst ? kLeft : kRight, rightFirst ? 45 : -45, 100, 10);
        bool arrived = agent->setBothHand(1, 90, 100, 10);
        arrived = agent->setAllHead(0, 100, 10) && arrived;
        // Only the arms and the head are waited for here, together with the detected fall. Every
        // other cycle adds to fallWait, and the 150th ends the dive without the stay on the
        // ground.
        if (arrived && agent->WM->isFall()) {
            log() << " lokaloka!" << '\n';
            diveState = 2;
        } else if (++fallWait >= kSideFallLimit) {
            fallWait = 0;
            done = finished();
        }
        break;
    }
    case 2:
        done = stayDown();
        break;
    default:
        break;
    }
    if (!done)
        log() << "return false" << '\n';
    return done;
}

bool Dive::otherSide() {
    bool done = false;
    // Reached for any Side other than -1, 0 and 1. It ends as soon as the joints arrive, without a
    // stay-down count.
    if (diveState == 0) {
        log() << "divefront" << '\n';
        bool arrived = agent->setBothLeg(5, 90, 100, 5);
        arrived = agent->setBothHand(1, 90, 100, 10) && arrived;
        arrived = agent->setAllHead(0, 100, 10) && arrived;
        done = arrived;
    }
    if (!done)
        log() << "return false" << '\n';
    return done;
}
