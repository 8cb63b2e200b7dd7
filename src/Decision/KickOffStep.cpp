/*
 * Scales the configured walk profile into the gait's torso and ankle targets on each call, then
 * advances the gait; nothing here restores the gait's previous values afterwards.
 */
#include "Decision/KickOffStep.h"

#include "BasicAction/ForWalk.h"
#include "Utilities/Config.h"

bool playKickOffStep(ForWalk& gait, const KickOffStep& step) {
    const ConfigGroup& profile = config["forWalk"]["forwalk"];
    gait.sp = step.gain;
    gait.Xtorso = profile["Xtorso"].asFloat() * step.torsoX;
    gait.Ytorso = profile["Ytorso"].asFloat() * step.torsoY;
    // With the default scales, a profile value of 1 gives 1 * -70 * 1.5 = -105 mm.
    gait.Ztorso = (profile["Ztorso"].asFloat() * step.torsoZ) * step.torsoLowering;
    const ConfigValue& xAnkle = profile["Xankle"];
    const ConfigValue& zAnkle = profile["Zankle"];
    for (int i = 0; i < 4; ++i) {
        gait.Yankle[i] = step.sideAnkle;
        gait.Xankle[i] = xAnkle[i].asFloat() * step.swing;
        gait.Zankle[i] = zAnkle[i].asFloat() * step.lift;
    }
    return gait.step(1.0f, true);
}
