#include "BasicAction/OmniWalk.h"

#include <algorithm>
#include <cmath>

#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SteeringSteps.h"
#include "Utilities/Config.h"
#include "Utilities/ConfigRef.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

using namespace steering;

constexpr bool kLeft = false;
constexpr bool kRight = true;

// Scale factors from the configured units to the leg solver's millimetres.
constexpr float kTorsoXScale = 60;          // mm per unit of "Xtorso"
constexpr double kWalkingTorsoX = 0.7;      // mode 0 shortens the torso x offset further
constexpr float kTorsoYScale = -10;         // mm per unit of "Ytorso"
constexpr float kTorsoZScale = -70;         // mm per unit of "Ztorso"
constexpr float kWalkingSwingScale = 50;    // mm per unit of "Xankle"
constexpr float kDribblingSwingScale = 80;  // mm per unit of "Xankle"
constexpr float kLiftScale = 50;            // mm per unit of "Zankle"

// Joint gain in percent: "speed" x kGainPerSpeed + the mode's base.
constexpr float kGainPerSpeed = 70;
constexpr float kWalkingGainBase = 10;
constexpr float kOtherGainBase = 30;
constexpr double kDribblingHipYaw = -20;  // degrees on both hip yaw-pitch joints

constexpr double kRampStart = 0.1;  // factor on the joint gain after a reset
// Added at every report while below the commanded speed: from the stance, full gain comes after
// eighteen pairs (2.9 s). At a tenth a pair (1.4 s) the walk fell backwards as its gain came to
// the top in one walk planner's target of twenty to fifty, a turn on the spot before it or not.
constexpr double kRampRiseStep = 0.05;
constexpr double kRampStep = 0.1;  // taken off at every report while above it
// The turn's share grows by this at every report from the ramp's start, as the gain once did: a
// turn that grew with the slower gain made the half turn 2 s slower.
constexpr double kTurnShareStep = 0.1;

constexpr float kHalfStepGain = 0.5f;
constexpr float kFullStepGain = 1.0f;

// The stance before the first step: the forward-walk stance, its hip yaw-pitch and ankle roll gain
// and the gain of the other joints (percent).
constexpr int kStanceMode = 1;
constexpr int kStanceSpeed = 10;
constexpr int kStanceSp = 5;

LogStream& agentLog() { return logger["Agent"]; }

// The walk's profile, read at every report.
constinit ConfigRef walkXtorso("omniWalk", "omniwalk", "Xtorso");
constinit ConfigRef walkYtorso("omniWalk", "omniwalk", "Ytorso");
constinit ConfigRef walkZtorso("omniWalk", "omniwalk", "Ztorso");
constinit ConfigRef walkSpeed("omniWalk", "omniwalk", "speed");
constinit ConfigRef walkXankle("omniWalk", "omniwalk", "Xankle");
constinit ConfigRef walkZankle("omniWalk", "omniwalk", "Zankle");
constinit ConfigRef walkRotZ("omniWalk", "omniwalk", "RotZ");

}  // namespace

OmniWalk::OmniWalk() { resetVars(); }

void OmniWalk::resetVars() {
    basicWalkState = kStance;
    state = 0;
    side = otherside = OWalk = rotSide = rotOtherSide = _othersideOmni = _sideOmni = sideEnd = false;
    lx = rx = 0;
    rotate = 0;
    Xtorso = Ytorso = Ztorso = 0;
    sp = 0;
    t = 0;
    sx = ox = z = 0;
    angle = 0;
    endStepVal = 0;
    dist = 0;
    p = kRampStart;
    turnShare = kRampStart;
}

bool OmniWalk::execute() {
    LogStream& log = agentLog();
    log << "omniwalk !!" << '\n';
    angle = agent->WM->getAngleTo(v);
    myself_pos = agent->WM->getAgentPosition();

    const float torsoX = walkXtorso->asFloat() * kTorsoXScale;
    const float gainKey = walkSpeed->asFloat() * kGainPerSpeed;
    const ConfigValue& swing = *walkXankle;
    const ConfigValue& lift = *walkZankle;
    float swingScale = kWalkingSwingScale;
    switch (actionType) {
    case 0:
        Xtorso = static_cast<double>(torsoX) * kWalkingTorsoX;
        sp = static_cast<std::int32_t>(gainKey + kWalkingGainBase);
        rot = 0;
        break;
    case 1:
        Xtorso = torsoX;
        sp = static_cast<std::int32_t>(gainKey + kOtherGainBase);
        swingScale = kDribblingSwingScale;
        rot = kDribblingHipYaw;
        break;
    default:
        Xtorso = torsoX;
        sp = static_cast<std::int32_t>(gainKey + kOtherGainBase);
        rot = 0;
        break;
    }
    Ytorso = walkYtorso->asFloat() * kTorsoYScale;
    Ztorso = walkZtorso->asFloat() * kTorsoZScale;
    for (int i = 0; i < kPhases; ++i) {
        Xankle[i] = swing[i].asFloat() * swingScale;
        Zankle[i] = lift[i].asFloat() * kLiftScale;
    }

    log << "p omniWalk khar ~!!!! : " << p << '\n';
    sp = sp1 = static_cast<std::int32_t>(sp * p);

    const bool reported = basicWalk(v, error);
    if (reported) {
        // Compared in double with the commanded speed: p may pass it by up to a step for one pair.
        // A lower speed is come down to by steps too: a gain cut to a third in one cycle tips the
        // robot forward.
        turnShare += kTurnShareStep;
        if (p < speed)
            p += kRampRiseStep;
        else
            p = std::max(static_cast<double>(speed), p - kRampStep);
    }
    return reported;
}

bool OmniWalk::basicWalk(Vector v, double error) {
    if (basicWalkState == kStance) {
        // The target's side picks the legs; a NaN angle changes nothing.
        if (angle > 0) {
            side = rotSide = kLeft;
            otherside = rotOtherSide = kRight;
        } else if (angle <= 0) {
            side = rotSide = kRight;
            otherside = rotOtherSide = kLeft;
        }
    }
    angle = std::fabs(agent->WM->getAngleTo(v));

    switch (basicWalkState) {
    case kStance:
        agent->reset->execute(kStanceMode, kStanceSpeed, kStanceSp);
        if (agent->reset->init())
            basicWalkState = kFirstStep;
        break;
    case kFirstStep:
        RotZ = {};
        if (step(kHalfStepGain, otherside))
            basicWalkState = kSideStep;
        break;
    case kSideStep:
        if (step(kFullStepGain, side))
            basicWalkState = kBeforeOthersideStep;
        break;
    case kSideUnwinds:
        RotZ[state] = -RotZ[state];
        ++a[0];
        if (step(kFullStepGain, side)) {
            RotZ = {};
            OWalk = true;
            a = {};
            basicWalkState = kBeforeOthersideStep;
        }
        break;
    case kOthersideStep:
        if (step(kFullStepGain, otherside))
            basicWalkState = kBeforeSideStep;
        break;
    case kOthersideUnwinds:
        RotZ[state] = -RotZ[state];
        ++a[1];
        if (step(kFullStepGain, otherside)) {
            RotZ = {};
            OWalk = true;
            a = {};
            basicWalkState = kBeforeSideStep;
        }
        break;
    default:
        break;
    }

    const double signedAngle = agent->WM->getAngleTo(v);
    if (OWalk) {
        if (signedAngle > 0) {
            rotSide = kLeft;
            rotOtherSide = kRight;
        } else if (signedAngle < 0) {
            rotSide = kRight;
            rotOtherSide = kLeft;
        }
        OWalk = false;
    }
    angle = std::fabs(signedAngle);

    // While the joint speed ramp is below the commanded speed the turn grows from its start too:
    // steps that turned in full at a fifth of the gain left the robot to fall once the gain was up.
    const auto loadRotation = [&] {
        if (angle >= error) {
            const double share = p < speed ? std::min(1.0, turnShare / speed) : 1.0;
            const ConfigValue& rotation = *walkRotZ;
            for (int i = 0; i < kPhases; ++i)
                RotZ[i] = static_cast<double>(rotation[i].asFloat()) * share;
        } else {
            RotZ = {};
        }
    };
    return decideNextStep(*this, loadRotation);
}

bool OmniWalk::step(float Gain, bool s) {
    const auto hipYaw = [&](bool leg) { return leg == rotSide ? rotate + rot : rot; };
    const bool ended = stepPhase(*this, Gain, s, hipYaw);
    agentLog() << "speed : " << sp << '\n';
    return ended;
}
