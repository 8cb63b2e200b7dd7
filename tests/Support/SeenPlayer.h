#pragma once

#include "Mathematics/Vector.h"
#include "Utilities/Types.h"
#include "WorldModel/Player.h"

// Fills a player-table entry as vision leaves it: both feet at `at` (field frame, m), the lower
// arms placed so that the entry reads the given facing, the head 0.55 m up, all seen at gameTime
// (the head headAge seconds earlier).
inline void seePlayer(Player& p, const Vector& at, Orientation facing, float gameTime, float headAge = 0.0f) {
    Vector arm;
    switch (facing) {
    case NORTH:
        arm = Vector(-0.1f, 0.0f, 0.0f);
        break;
    case SOUTH:
        arm = Vector(0.1f, 0.0f, 0.0f);
        break;
    case EAST:
        arm = Vector(0.0f, 0.1f, 0.0f);
        break;
    case WEST:
        arm = Vector(0.0f, -0.1f, 0.0f);
        break;
    default:
        break;
    }
    p.setLastTimeSeen(gameTime);
    p.leftFootPosition = at;
    p.rightFootPosition = at;
    p.leftFootLastTimeSeen = gameTime;
    p.rightFootLastTimeSeen = gameTime;
    p.leftLowerArmPosition = at + arm;
    p.rightLowerArmPosition = at - arm;
    p.leftLowerArmLastTimeSeen = gameTime;
    p.rightLowerArmLastTimeSeen = gameTime;
    p.headPosition = at + Vector(0.0f, 0.0f, 0.55f);
    p.headLastTimeSeen = gameTime - headAge;
}
