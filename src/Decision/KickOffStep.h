#pragma once

#include <cstdint>

class ForWalk;

// Player 11's kick-off step: one step of the forward gait's right leg, played straight on the gait
// with the step's own joint gain and torso and ankle scales over the gait's profile.
struct KickOffStep {
    std::int32_t gain = 57;      // percent, every leg joint's
    double sideAnkle = 220;      // mm, written to the gait's Yankle, which its step does not read
    float torsoX = 60;           // mm per unit of forWalk's Xtorso
    float torsoY = -10;          // mm per unit of Ytorso
    float torsoZ = -70;          // mm per unit of Ztorso ...
    float torsoLowering = 1.5f;  // ... times this: the torso stands lower than in the walk
    float swing = 80;            // mm per unit of Xankle, per phase
    float lift = 50;             // mm per unit of Zankle, per phase
};

// Writes the step's parameters into the gait (its profile read from forWalk/forwalk) and plays one
// phase of the step; true in the cycle the step ends.
bool playKickOffStep(ForWalk& gait, const KickOffStep& step);
