#pragma once

// The numbers of the kicks that were searched on the server (scripts/search-kick.py), with the
// values the kicks ship with. A kick reads them from its own profile, so that a drill can kick
// with others.
struct KickProfile {
    // The standard kick.
    float shiftGain = 45;       // percent, stages 4 and 5: the weight moves over the support foot
    float shiftAhead = 90;      // mm, torso x in stages 4 and 5
    float shiftSide4 = 28;      // mm, torso towards the support side in stage 4
    float shiftSide5 = 40;      // mm, the same in stage 5
    float shiftLift = 20;       // mm, the kicking foot's lift in stage 4
    float pitchBalance = 0;     // degrees of support ankle pitch per degree the torso leans off its aim
    float rollBalance = 0.5f;   // degrees of support ankle roll per degree, sideways
    float holdLean = 0;         // degrees forward the torso is held at on one leg before the swing
    float swingLean = -0.8f;    // degrees forward during the swing and the landing
    float windUpAnkle = -39;    // degrees, the kicking ankle wound up (stage 7)
    float preSwingHip = 75;     // degrees, support hip pitch before the swing (stage 8)
    float swingRise = 0;        // mm the support leg straightens by before the swing
    float swingSupportHip = 0;  // degrees, support hip pitch during the swing
    float swingHip = 100;       // degrees, the kicking hip's swing target
    float swingKnee = -17.5f;   // degrees, the kicking knee's
    float swingAnkle = 54.5f;   // degrees, the kicking ankle's
    float kneeRelease = 6.6f;   // degrees of kicking hip pitch the swing passes before the knee opens
    float swingEnd = 60;        // degrees of kicking hip pitch past which the swing is through
    float swingGain = 100;      // percent
    float landGain = 55.6f;     // percent, the kicking foot down beside the support foot
    float centreGain = 20;      // percent, the torso back between the feet
    // The second kick.
    float secondShiftGain = 30;        // percent, stages 0 to 2: the support foot steps forward
    float secondShiftSide = 44;        // mm, torso y over the support foot (stage 3, the landing)
    float secondPitchBalance = 0.14f;  // degrees of support ankle pitch per degree the torso leans off aim
    float secondRollBalance = 0.46f;   // degrees of support ankle roll per degree, sideways
    float secondHoldLean = 7.63f;      // degrees the support ankle leans the body forward on one leg
    float secondHoldGain = 25;         // percent, stages 3 to 6: the weight over the support foot, held there
    float secondPreSwingHip = 34.02f;  // degrees, support hip pitch before the swing (stage 6)
    float secondAnkleStart = 33.55f;   // degrees, the support ankle pitch in the swing's first cycles
    float secondSwingHip = 9.5f;       // degrees, the support hip pitch from the swing's fourth cycle on
    float secondSwingHipRoll = 5.95f;  // degrees, the support hip roll in the swing
    float secondAnkleEarly = 16.04f;   // degrees, the support ankle pitch from its fifth
    float secondAnkleLate = 30;        // degrees, the same from its tenth
    float secondSwingCycles = 17.04f;  // cycles after which the swing is through
    float secondSwingGain = 99.38f;    // percent
    float secondLandGain = 63.38f;     // percent, the kicking foot down beside the support foot
    float secondLandLean = 18;         // degrees the same while the kicking foot lands
    float secondCentreGain = 39.9f;    // percent, the torso back between the feet
};
