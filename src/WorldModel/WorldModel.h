#pragma once

// Stand-in for the world model: it keeps the timer and the 24 joint records the joint controllers
// bind to, and takes every server message without reading it.

#include "Utilities/Timer.h"

#include <array>
#include <string>
#include <utility>

// One robot joint: its effector name (such as "lle1") and the last measured angle.
class Joint {
public:
    Joint() = default;
    Joint(std::string name, float angle) : JointAngle(angle), JointName(std::move(name)) {}

    const std::string& getName() const { return JointName; }
    float getAngle() const { return JointAngle; }

    float JointAngle = 0.0f; // degrees
    std::string JointName;
};

class WorldModel {
public:
    WorldModel();

    // One update from a server message; returns true.
    bool update(const std::string& message);

    // Joint numbers count from 1; side 0 is the left limb, 1 the right one.
    Joint* getHandJoint(int jointNum, int jointSide);
    Joint* getLegJoint(int jointNum, int jointSide);
    Joint* getHeadJoint(int jointNum);
    const Timer& getTimer() const { return timer; }

private:
    Timer timer;
    std::array<std::array<Joint, 4>, 2> hand;
    std::array<std::array<Joint, 7>, 2> leg;
    std::array<Joint, 2> head;
};
