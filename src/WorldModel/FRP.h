#pragma once

#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

// One foot-pressure reading: the centre of pressure and the force as the server sends them.
// Which foot it belongs to is given by the self-model field that holds it.
class FRP {
public:
    FRP() = default;

    TFRP getTFRP() const { return type; }
    Vector getCenter() const { return center; }
    Vector getForce() const { return force; }
    double getLastTimeSensed() const { return lastTimeSensed; }

    bool setCenter(const Vector& v) {
        center = v;
        return true;
    }
    bool setForce(const Vector& v) {
        force = v;
        return true;
    }
    bool setLastTimeSensed(double t) {
        lastTimeSensed = t;
        return true;
    }

    TFRP type = FRP_ILLEGAL;
    double lastTimeSensed = 0.0;  // s of game time
    Vector center;                // m
    Vector force;                 // N
};
