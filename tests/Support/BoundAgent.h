#pragma once

#include <string>
#include <string_view>

#include "Agent/BasicAgent.h"

class Joint;

// Where the joint of an effector name ("lae1", "rle7", "he2") sits: the part number
// of BodyController::setJoint (0 head, 1 arm, 2 leg), the joint number from 1 and
// the side (true = right).
struct JointPlace {
    int part;
    int number;
    bool side;
};
JointPlace placeOf(std::string_view effectorName);

// A body agent bound to a fresh world model as the player's constructor binds it,
// with the given robot type configured.
struct BoundAgent {
    explicit BoundAgent(int robotType = 0);

    // The self model's joint of that effector name.
    Joint* joint(std::string_view effectorName);
    // The joint part that the controllers write into this cycle's message.
    std::string jointMessage() const;

    BasicAgent agent;
};
