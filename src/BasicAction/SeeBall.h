#pragma once

#include "BasicAction/BasicAction.h"

// Moving the head to find the ball. The continuous scan pans the head from 120 to -120 degrees and
// back; at the -120 end of a sweep it tilts the head 45 degrees down when the ball has not been seen
// for 0.12 s, sweeps once looking down and levels again at the end of the next sweep. While the
// ball was last seen within 1 m on the ground (and within the last second) it looks there instead,
// 45 degrees down, and starts its sweep level again afterwards. The slow scan looks left, centre
// and right with a nod at each; nothing calls it.
class SeeBall : public BasicAction {
public:
    // Stage of the continuous scan, shared by every caller; never reset during play.
    static inline int aroundState = 0;
    // Declared with the scan; read by nothing.
    static inline int downState = 0;
    static inline bool tof = false;

    // True when the ball was seen less than 0.12 s ago.
    bool seen();
    // True while the ball was last seen within 1 m on the ground, less than a second ago: the
    // continuous scan looks at it rather than sweeping.
    bool ballAtFeet();
    // One step of the continuous scan.
    void SeeAll();
    // One step of the slow scan; nothing calls it.
    void lookForBall();

    int state = 0;     // stage of the slow scan
    int s = 1;         // sweep direction of the slow scan
    int d = -80;       // pan target of the slow scan, degrees
    int lookDown = 0;  // 1 while the continuous scan looks down
};
