#include "BasicAction/OmniBackWalk.h"

#include <cmath>

#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SteeringSteps.h"
#include "BasicAction/StraightSteps.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

using namespace steering;

constexpr bool kLeft = false;
constexpr bool kRight = true;

// The swing and lift scales of both profiles, mm per unit of "Xankle" and of "Zankle"; the torso
// offsets are read as the straight backward gait reads them.
constexpr float kSwingScale = 90;
using straight::kLiftScale;

// Joint gain in percent: "speed" x kGainPerSpeed + kGainBase.
constexpr float kGainPerSpeed = 60;
constexpr float kGainBase = 40;

constexpr double kRampStep = 0.2;  // added to the joint gain factor at every report

// Negative: the feet swing against the "Xankle" profile, backward.
constexpr float kHalfStepGain = -0.5f;
constexpr float kFullStepGain = -1.0f;
constexpr double kNoHipYaw = 0;  // degrees, the leg that does not rotate

constexpr double kStraightBehind = 180;  // degrees

// The stance before the first step: the plain stance, its hip yaw-pitch and ankle roll gain and
// the gain of the other joints (percent).
constexpr int kStanceMode = 0;
constexpr int kStanceSpeed = 10;
constexpr int kStanceSp = 5;

LogStream& agentLog() { return logger["Agent"]; }

ConfigGroup& straightProfile() { return config["backWalk"]["backwalk"]; }
ConfigGroup& steeringProfile() { return config["omniBackWalk"]["omnibackwalk"]; }

}  // namespace

OmniBackWalk::OmniBackWalk() { resetVars(); }

void OmniBackWalk::resetVars() {
    basicWalkState = kStance;
    state = 0;
    OWalk = true;
    side = rotSide = kRight;
    otherside = rotOtherSide = kLeft;
    _othersideOmni = _sideOmni = sideEnd = false;
    lastSide = true;
    RotZ = {};
    Xankle = {};
    Zankle = {};
    lx = rx = rotate = 0;
    dist = endStepVal = 0;
    angle = z = ox = sx = t = 0;
    Xtorso = Ytorso = Ztorso = 0;
    sp = sp1 = 60;
    a = {};
    d = 0;
    torso = Vector();
    ankle = {};
    myself_pos = Vector();
    v = Vector();
    speed = 1.0;
    error = 2.0;
    p = 1.0;
}

bool OmniBackWalk::execute() {
    angle = agent->WM->getAngleTo(v);
    myself_pos = agent->WM->getAgentPosition();

    ConfigGroup& walk = straightProfile();
    sp = static_cast<std::int32_t>(walk["speed"].asFloat() * kGainPerSpeed + kGainBase);
    straight::loadProfile(walk, *this, kSwingScale);
    sp = sp1 = static_cast<std::int32_t>(sp * p);

    const bool reported = basicWalk(v, error);
    if (reported) {
        // May pass the commanded speed by up to a fifth for one pair.
        if (p < speed)
            p += kRampStep;
        else
            p = speed;
    }
    return reported;
}

bool OmniBackWalk::basicWalk(Vector v, double error) {
    if (basicWalkState == kStance) {
        // The mirror of the forward walk: a target on the left makes the right leg rotate. Straight
        // ahead, and a target that is not a number, count as the right.
        if (angle > 0) {
            side = rotSide = kRight;
            otherside = rotOtherSide = kLeft;
        } else {
            side = rotSide = kLeft;
            otherside = rotOtherSide = kRight;
        }
    }
    const double signedAngle = agent->WM->getAngleTo(v);
    // Chosen before this cycle's step: the rotating leg picked after an unwinding step already
    // takes the hip yaw-pitch of the step decided in the cycle before.
    if (OWalk) {
        if (signedAngle > 0) {
            rotSide = kRight;
            rotOtherSide = kLeft;
        } else if (signedAngle <= 0) {
            rotSide = kLeft;
            rotOtherSide = kRight;
        }
        OWalk = false;
    }
    angle = std::fabs(signedAngle);

    const auto loadSteeringProfile = [&] {
        ConfigGroup& walk = steeringProfile();
        const ConfigValue& swing = walk["Xankle"];
        const ConfigValue& lift = walk["Zankle"];
        for (int i = 0; i < kPhases; ++i) {
            Xankle[i] = swing[i].asFloat() * kSwingScale;
            Zankle[i] = lift[i].asFloat() * kLiftScale;
        }
    };
    const auto endUnwinding = [&] {
        RotZ = {};
        OWalk = true;
        a = {};
    };

    switch (basicWalkState) {
    case kStance:
        agent->reset->execute(kStanceMode, kStanceSpeed, kStanceSp);
        if (agent->reset->init())
            basicWalkState = kFirstStep;
        break;
    case kFirstStep:
        RotZ = {};
        loadSteeringProfile();
        if (step(kHalfStepGain, otherside))
            basicWalkState = kSideStep;
        break;
    case kSideStep:
        if (step(kFullStepGain, side))
            basicWalkState = kBeforeOthersideStep;
        break;
    case kSideUnwinds:
        ++a[0];
        RotZ[state] = -RotZ[state];
        if (a[0] == 1)
            loadSteeringProfile();
        if (step(kFullStepGain, side)) {
            endUnwinding();
            basicWalkState = kBeforeOthersideStep;
        }
        break;
    case kOthersideStep:
        if (step(kFullStepGain, otherside))
            basicWalkState = kBeforeSideStep;
        break;
    case kOthersideUnwinds:
        ++a[1];
        if (a[1] == 1) {
            for (double& r : RotZ)
                r = -r;
            loadSteeringProfile();
        }
        if (step(kFullStepGain, otherside)) {
            endUnwinding();
            basicWalkState = kBeforeSideStep;
        }
        break;
    default:
        break;
    }

    // A step turns while the target lies at least the tolerance off straight behind; a target
    // that is not a number never turns.
    const auto loadRotation = [&] {
        const double offBehind = std::fabs(kStraightBehind - angle);
        if (offBehind >= error) {
            const ConfigValue& rotation = steeringProfile()["RotZ"];
            for (int i = 0; i < kPhases; ++i)
                RotZ[i] = rotation[i].asFloat();
        } else {
            RotZ = {};
        }
    };
    return decideNextStep(*this, loadRotation);
}

bool OmniBackWalk::step(float Gain, bool s) {
    const auto hipYaw = [&](bool leg) { return leg == rotSide ? rotate : kNoHipYaw; };
    const bool ended = stepPhase(*this, Gain, s, hipYaw);
    LogStream& log = agentLog();
    log << "ankle : " << ankle[s] << '\n';
    log << "torso : " << torso << '\n';
    log << "side : " << s << '\n';
    log << "rotate : " << rotate << '\n';
    log << "sp : " << sp << '\n';
    for (int j = 1; j <= 6; ++j)
        log << "setleg omnibackwalk" << '\n';  // a line a joint pair
    return ended;
}
