#pragma once

#include <array>

#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

class Agent;

// A reflex that throws the arms to catch a fall the accelerometer announces; nothing calls it
// during play. It leaves the robot alone while the arbiter runs a stance reset.
class FeedBack {
public:
    // Set by the entry point once the agent exists; read-only afterwards.
    static inline Agent* agent = nullptr;

    // The near fall the accelerometer's x and y announce (m/s^2): sideways when |ax| > |ay|,
    // forwards or backwards otherwise; never FALL2.
    IsNearFall isNearFall();
    // One cycle of the reflex; true when there is nothing to do or the arms have arrived.
    bool execute();
    // Takes the centre of mass and pitches both ankles; true.
    bool fall();

    int state = 1;                           // read by nothing
    int fstate = 1;                          // the branch of fall; nothing changes it
    Vector a;                                // the centre of mass fall last computed, m in the torso frame
    bool side = false;                       // read by nothing
    bool otherside = false;                  // read by nothing
    Vector torso;                            // read by nothing
    std::array<Vector, 2> ankle;             // read by nothing
    Vector myself;                           // read by nothing
    FallOrientation isnearfall = FALL_NONE;  // read by nothing
    int stateF = 1;  // which axis the last classification went by (1 x, 2 y); read by nothing
};
