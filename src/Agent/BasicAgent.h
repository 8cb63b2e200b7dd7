#pragma once

#include "Agent/BodyController.h"
#include "Agent/Robot.h"
#include "Kinematics/ForwardKinematic.h"

// Joint control on top of the handshake: the 24 joint controllers and the forward-kinematics
// record of the centre-of-mass estimate.
class BasicAgent : public Robot {
public:
    BodyController bControl;
    ForwardKinematic fwd;
};
