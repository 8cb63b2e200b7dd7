#pragma once

#include "BasicAction/BasicAction.h"

// Moving the head to find the ball.
class SeeBall : public BasicAction {
public:
    // Stage of the continuous scan, shared by every caller; never reset during play.
    static inline int aroundState = 0;

    // True when the ball was seen less than 0.12 s ago.
    bool seen();
    // One step of the continuous scan.
    void SeeAll();
    // One step of the slow scan; nothing calls it.
    void lookForBall();
};
