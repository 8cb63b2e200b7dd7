#pragma once

// The numbers of the kicks that were searched on the server (scripts/search-kick.py), with the
// values the kicks ship with. A kick reads them from its own profile, so that a drill can kick
// with others.
struct KickProfile {
    // The standard kick.
    float shiftGain = 45;      // percent, stages 4 and 5: the weight moves over the support foot
    float shiftAhead = 87;     // mm, torso x in stages 4 and 5
    float shiftSide4 = 28;     // mm, torso towards the support side in stage 4
    float shiftSide5 = 40;     // mm, the same in stage 5
    float shiftLift = 20;      // mm, the kicking foot's lift in stage 4
    float pitchBalance = 0;    // degrees of support ankle pitch per degree the torso leans off its aim
    float rollBalance = 0.5f;  // degrees of support ankle roll per degree, sideways
    float holdLean = 0;        // degrees forward the torso is held at on one leg before the swing
    float swingLean = 0;       // degrees forward during the swing and the landing
    float windUpAnkle = -40;   // degrees, the kicking ankle wound up (stage 7)
    float preSwingHip = 26;    // degrees, support hip pitch before the swing (stage 8)
    float swingRise = 0;       // mm the support leg straightens by before the swing
    float swingHip = 90;       // degrees, the kicking hip's swing target
    float swingKnee = -8;      // degrees, the kicking knee's
    float swingAnkle = 44;     // degrees, the kicking ankle's
    float kneeRelease = 30;    // degrees of kicking hip pitch the swing passes before the knee opens
    float swingGain = 100;     // percent
    float landGain = 20;       // percent, the kicking foot down beside the support foot
    float centreGain = 20;     // percent, the torso back between the feet
    // The second kick.
    float secondLandGain = 20;    // percent, the kicking foot down beside the support foot
    float secondCentreGain = 20;  // percent, the torso back between the feet
};
