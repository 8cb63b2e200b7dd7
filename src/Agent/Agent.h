#pragma once

#include "Agent/BasicAgent.h"
#include "Mathematics/Vector.h"

// The layer of the motion skills and most tactical actions.
class Agent : public BasicAgent {
public:
    Vector GOAL{15.0f, 0.0f, 0.0f};  // the opponents' goal centre, m
};
