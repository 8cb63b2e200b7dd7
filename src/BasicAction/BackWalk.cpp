#include "BasicAction/BackWalk.h"

#include "Agent/Agent.h"
#include "BasicAction/LegPhase.h"
#include "BasicAction/Reset.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"

namespace {

constexpr int kPhases = 4;               // phases of a leg step, one a cycle
constexpr int kStanceMode = 0;           // the plain stance
constexpr int kStanceHipAnkleGain = 10;  // percent
constexpr int kStanceOtherGain = 5;      // percent
constexpr double kHalfStep = 0.5;        // gain factor of the first step
constexpr double kRampStep = 0.1;        // growth of the joint-gain factor per step
constexpr bool kRight = true;
constexpr bool kLeft = false;

}  // namespace

BackWalk::BackWalk() { resetVars(); }

void BackWalk::resetVars() {
    state = 0;
    sp = 60.0;
    lx = rx = 0;
    RotZ = 0;
    Xtorso = Ytorso = Ztorso = 0;
    Xankle.fill(0);
    Zankle.fill(0);
    Yankle.fill(0);
    basicWalkState = 0;
    sideEnd = lastSide = side = true;
    gain = speed = 1.0f;
    p = 1.0;
    sx = ox = z = 0;
}

bool BackWalk::execute() {
    const ConfigGroup& walk = config["backWalk"]["backwalk"];
    sp = walk["speed"].asFloat() * 60 + 40;
    sp = sp * p;
    Xtorso = walk["Xtorso"].asFloat() * 60;
    Ytorso = walk["Ytorso"].asFloat() * -10;
    Ztorso = walk["Ztorso"].asFloat() * -70;
    const ConfigValue& swing = walk["Xankle"];
    const ConfigValue& lift = walk["Zankle"];
    for (int i = 0; i < kPhases; ++i) {
        Xankle[i] = swing[i].asFloat() * 90;
        Zankle[i] = lift[i].asFloat() * 50;
    }
    const bool stepEnded = basicWalk(gain, side);
    if (stepEnded) {
        if (speed > p)
            p += kRampStep;
        else
            p = speed;
    }
    return stepEnded;
}

bool BackWalk::basicWalk(float backGain, bool) {
    switch (basicWalkState) {
    case 0: {
        Reset& stance = *agent->reset;
        stance.execute(kStanceMode, kStanceHipAnkleGain, kStanceOtherGain);
        if (stance.init())
            basicWalkState = 1;
        return false;
    }
    case 1:
        if (!step(static_cast<float>(backGain * kHalfStep), kRight))
            return false;
        basicWalkState = 2;
        return true;
    case 2:
        if (!step(backGain, kLeft))
            return false;
        basicWalkState = 3;
        return true;
    case 3:
        if (!step(backGain, kRight))
            return false;
        basicWalkState = 2;
        return true;
    default:
        return false;
    }
}

bool BackWalk::step(float gain, bool side) {
    const int k = state;
    double& swingFoot = side ? rx : lx;
    swingFoot += static_cast<double>(gain) * Xankle[k];
    sx = swingFoot;
    ox = side ? lx : rx;
    const double d = side ? -1.0 : 1.0;  // the torso leans over the support leg
    z += Zankle[k];

    const Vector swingAnkle(static_cast<float>(sx), 0.0f, static_cast<float>(z));
    const Vector supportAnkle(static_cast<float>(ox), 0.0f, 0.0f);
    const Vector torso(static_cast<float>((sx + ox) * 0.5 + Xtorso), static_cast<float>(d * Ytorso),
                       static_cast<float>(Ztorso));
    LogStream& log = logger["Agent"];
    log << "side : " << side << '\n';
    log << "sp : " << sp << '\n';
    PhaseAngles angles{};
    driveLegPhase(*agent, IK, side, torso, swingAnkle, supportAnkle, static_cast<float>(sp), angles);

    if (++state < kPhases)
        return false;
    state = 0;
    z = 0;
    sx = ox = 0;
    sideEnd = lastSide = side;
    return true;
}
