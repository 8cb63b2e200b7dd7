#pragma once

#include "Agent/BodyController.h"
#include "Agent/Robot.h"

// Joint control on top of the handshake: the 24 joint controllers.
class BasicAgent : public Robot {
public:
    BodyController bControl;
};
