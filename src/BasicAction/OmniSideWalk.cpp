#include "BasicAction/OmniSideWalk.h"

#include <algorithm>
#include <cmath>

#include "Agent/Agent.h"
#include "BasicAction/LegPhase.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SteeringSteps.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

using namespace steering;

constexpr bool kLeft = false;
constexpr bool kRight = true;

constexpr double kNoHipYaw = 0;  // degrees, the leg that does not rotate

constexpr double kAbeam = 90;          // degrees, the target straight to the side
constexpr double kNearTarget = 1.0;    // m on the ground: closer than this the tolerance widens
constexpr double kNearTolerance = 50;  // degrees

// The stance before the first step: the plain stance, its hip yaw-pitch and ankle roll gain and
// the gain of the other joints (percent).
constexpr int kStanceMode = 0;
constexpr int kStanceSpeed = 10;
constexpr int kStanceSp = 5;

LogStream& agentLog() { return logger["Agent"]; }

ConfigGroup& straightProfile() { return config["sideWalk"]["sidewalk"]; }
ConfigGroup& steeringProfile() { return config["omniSideWalk"]["omnisidewalk"]; }

// Swing and lift profiles, unscaled.
void loadProfiles(ConfigGroup& walk, std::array<double, 4>& swing, std::array<double, 4>& lift) {
    const ConfigValue& y = walk["Yankle"];
    const ConfigValue& z = walk["Zankle"];
    for (int i = 0; i < kPhases; ++i) {
        swing[i] = y[i].asFloat();
        lift[i] = z[i].asFloat();
    }
}

}  // namespace

OmniSideWalk::OmniSideWalk() { resetVars(); }

void OmniSideWalk::resetVars() {
    basicWalkState = kStance;
    OWalk = true;
    state = 0;
    side = otherside = rotSide = rotOtherSide = _othersideOmni = _sideOmni = sideEnd = false;
    Gain = 0;
    count = 0;
    sp = sp1 = 0;
    d = 0;
    a = {};
    rotate = ly = ry = sy = oy = z = angle = dist = t = 0;
    Xtorso = Ytorso = Ztorso = 0;
    endStepVal = 0.5;
}

bool OmniSideWalk::execute() {
    agentLog() << "heyy ~~~~~~~~" << '\n';
    angle = agent->WM->getAngleTo(v);
    myself_pos = agent->WM->getAgentPosition();
    // Kept until the next command sets the tolerance again.
    if (myself_pos.getDistanceOnGround(v) < kNearTarget)
        error = kNearTolerance;

    ConfigGroup& walk = straightProfile();
    sp = static_cast<std::int32_t>(walk["speed"].asFloat());
    Xtorso = walk["Xtorso"].asFloat();
    Ytorso = walk["Ytorso"].asFloat();
    Ztorso = walk["Ztorso"].asFloat();
    sp1 = sp;
    loadProfiles(walk, Yankle, Zankle);
    return basicWalk(v, error);
}

bool OmniSideWalk::basicWalk(Vector v, double error) {
    LogStream& log = agentLog();
    // A turn is under way from the decision that loads a rotation until the end of the step that
    // unwinds it.
    const auto turnUnderWay = [&] {
        return std::any_of(RotZ.begin(), RotZ.end(), [](double r) { return r != 0; });
    };
    // The direction and the legs from the side and the quarter the angle x lies in; straight
    // ahead, beyond half a turn and not a number change nothing. While a turn is under way the
    // turning leg stays the rotating one whichever side of abeam the target passes to, so that the
    // other leg's next step unwinds the turn: were the rotating leg chosen anew, the turn would stay
    // on a hip and the robot would veer off.
    const auto classify = [&](double x) {
        const bool turnsWithSide = rotSide == side;
        if (x > 0 && x <= kAbeam) {
            Gain = 1;
            side = kRight;
            rotSide = kLeft;
        } else if (x > kAbeam && x <= 2 * kAbeam) {
            Gain = 1;
            side = kRight;
            rotSide = kRight;
        } else if (x > -kAbeam && x < 0) {
            Gain = -1;
            side = kLeft;
            rotSide = kRight;
        } else if (x > -2 * kAbeam && x <= -kAbeam) {
            Gain = -1;
            side = kLeft;
            rotSide = kLeft;
        } else {
            return;
        }
        otherside = !side;
        if (turnUnderWay())
            rotSide = turnsWithSide ? side : otherside;
        rotOtherSide = !rotSide;
    };

    const double signedAngle = agent->WM->getAngleTo(v);
    angle = signedAngle;
    log << "angle : " << signedAngle << '\n';
    if (basicWalkState == kStance || OWalk)
        classify(signedAngle);
    angle = std::fabs(signedAngle);
    log << "side : " << side << " otherside : " << otherside << " rotSide : " << rotSide << '\n' << '\n';

    const auto gain = static_cast<float>(Gain);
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
        loadProfiles(straightProfile(), Yankle, Zankle);
        if (step(gain, otherside))
            basicWalkState = kSideStep;
        break;
    case kSideStep:
        if (step(gain, side))
            basicWalkState = kBeforeOthersideStep;
        break;
    case kSideUnwinds:
        ++a[0];
        RotZ[state] = -RotZ[state];
        if (a[0] == 1)
            loadProfiles(steeringProfile(), Yankle, Zankle);
        if (step(gain, side)) {
            endUnwinding();
            basicWalkState = kBeforeOthersideStep;
        }
        break;
    case kOthersideStep:
        if (step(gain, otherside))
            basicWalkState = kBeforeSideStep;
        break;
    case kOthersideUnwinds:
        ++a[1];
        RotZ[state] = -RotZ[state];
        if (a[1] == 1)
            loadProfiles(steeringProfile(), Yankle, Zankle);
        if (step(gain, otherside)) {
            endUnwinding();
            basicWalkState = kBeforeSideStep;
        }
        break;
    default:
        break;
    }

    // The decisions see the legs of the target's quarter on either side: the legs of the steps are
    // chosen again from the signed angle at the start of the next cycle.
    if (OWalk)
        classify(angle);

    const auto loadRotation = [&](bool turns) {
        if (turns) {
            const ConfigValue& rotation = steeringProfile()["RotZ"];
            for (int i = 0; i < kPhases; ++i)
                RotZ[i] = rotation[i].asFloat();
        } else {
            RotZ = {};
        }
    };
    if (basicWalkState == kBeforeSideStep) {
        if (side == rotSide) {
            // Not a number never turns.
            loadRotation(std::fabs(angle - kAbeam) >= error);
            basicWalkState = kSideStep;
            return false;
        }
        basicWalkState = kSideUnwinds;
        return true;
    }
    if (basicWalkState == kBeforeOthersideStep) {
        if (otherside == rotSide) {
            // Without the tolerance: only exactly abeam goes straight.
            loadRotation(angle - kAbeam != 0);
            basicWalkState = kOthersideStep;
            return false;
        }
        basicWalkState = kOthersideUnwinds;
        return true;
    }
    return false;
}

bool OmniSideWalk::step(float Gain, bool s) {
    const bool o = !s;
    const int k = state;
    double& swingFoot = s == kLeft ? ly : ry;
    swingFoot += static_cast<double>(Gain) * Yankle[k];
    sy = swingFoot;
    oy = s == kLeft ? ry : ly;
    d = s == kLeft ? 1 : -1;
    z += Zankle[k];
    rotate += RotZ[k];

    ankle[s] = Vector(0.0f, static_cast<float>(sy), static_cast<float>(z));
    ankle[o] = Vector(0.0f, static_cast<float>(oy), 0.0f);
    torso = Vector(static_cast<float>(Xtorso), static_cast<float>((sy + oy) * 0.5 + d * Ytorso),
                   static_cast<float>(Ztorso));

    const auto hipYaw = [&](bool leg) { return leg == rotSide ? rotate : kNoHipYaw; };
    driveLegPhase(*agent, IK, s, torso, ankle[s], ankle[o], static_cast<float>(sp), theta, hipYaw(s),
                  hipYaw(o));

    ++state;
    LogStream& log = agentLog();
    log << "side : " << s << "   rotside : " << rotSide << '\n';
    log << "theta[1] side : " << theta[0][1] << '\n';
    log << "theta[1] otherside : " << theta[1][1] << '\n';
    if (state < kPhases)
        return false;
    state = 0;
    z = sy = oy = 0;
    sideEnd = s;
    return true;
}
