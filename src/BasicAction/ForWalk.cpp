#include "BasicAction/ForWalk.h"

#include "Agent/Agent.h"
#include "BasicAction/LegPhase.h"
#include "BasicAction/Reset.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"

namespace {

constexpr int kPhases = 4;               // phases of a leg step, one a cycle
constexpr int kStanceMode = 3;           // the stance before the first forward step
constexpr int kStanceHipAnkleGain = 10;  // percent
constexpr int kStanceOtherGain = 5;      // percent
constexpr double kHalfStep = 0.5;        // gain factor of the first step

const ConfigGroup& profile() { return config["forWalk"]["forwalk"]; }

}  // namespace

ForWalk::ForWalk() { resetVars(); }

void ForWalk::resetVars() {
    RotZ = 0;
    Xtorso = Ytorso = Ztorso = 0;
    Xankle.fill(0);
    Zankle.fill(0);
    Yankle.fill(0);
    sp = 60;
    gain = speed = Gain = 1.0f;
    state = 0;
    basicWalkState = 0;
    rx = lx = ry = ly = 0;
    lastSide = sideEnd = side = true;
    preSp = 60.0;
    count = 0;
    khargush = 0;
    sx = ox = sy = oy = z = 0;
}

bool ForWalk::execute() {
    const ConfigGroup& walk = profile();
    sp = static_cast<std::int32_t>(walk["speed"].asFloat() * 70 + 30);
    sp = static_cast<std::int32_t>(static_cast<float>(sp) * speed);
    Xtorso = walk["Xtorso"].asFloat() * 60;
    Ytorso = walk["Ytorso"].asFloat() * -10;
    Ztorso = walk["Ztorso"].asFloat() * -70;
    const ConfigValue& swing = walk["Xankle"];
    const ConfigValue& lift = walk["Zankle"];
    for (int i = 0; i < kPhases; ++i) {
        Xankle[i] = swing[i].asFloat() * 80;
        Zankle[i] = lift[i].asFloat() * 50;
        Yankle[i] = 0;
    }
    return basicWalk(gain, side);
}

bool ForWalk::basicWalk(float forGain, bool side) {
    switch (basicWalkState) {
    case 0: {
        Reset& stance = *agent->reset;
        stance.execute(kStanceMode, kStanceHipAnkleGain, kStanceOtherGain);
        if (stance.init())
            basicWalkState = 1;
        return false;
    }
    case 1:
        if (!step(static_cast<float>(forGain * kHalfStep), side))
            return false;
        basicWalkState = 2;
        return true;
    case 2:
        if (!step(forGain, !side))
            return false;
        basicWalkState = 3;
        return true;
    case 3:
        if (!step(forGain, side))
            return false;
        basicWalkState = 2;
        return true;
    default:
        return false;
    }
}

bool ForWalk::step(float gain, bool side) {
    const int k = state;
    double& swingFoot = side ? rx : lx;
    swingFoot += static_cast<double>(gain) * Xankle[k];
    sx = swingFoot;
    ox = side ? lx : rx;
    const double d = side ? -1.0 : 1.0;  // the torso leans over the support leg
    z += Zankle[k];

    const Vector swingAnkle(static_cast<float>(sx), static_cast<float>(ry), static_cast<float>(z));
    const Vector supportAnkle(static_cast<float>(ox), static_cast<float>(ly), 0.0f);
    const Vector torso(static_cast<float>((sx + ox) * 0.5 + Xtorso), static_cast<float>(d * Ytorso),
                       static_cast<float>(Ztorso));
    PhaseAngles angles{};
    driveLegPhase(*agent, IK, side, torso, swingAnkle, supportAnkle, static_cast<float>(sp), angles);
    logger["Agent"] << "sp ====== " << sp << '\n';

    if (++state < kPhases)
        return false;
    state = 0;
    z = 0;
    sx = ox = 0;
    sideEnd = lastSide = side;
    return true;
}
