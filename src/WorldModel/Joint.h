#pragma once

#include <string>
#include <utility>

// One robot joint: its effector base name (such as "lle1") and the last measured angle.
class Joint {
public:
    Joint() = default;
    Joint(std::string name, float angle) : JointAngle(angle), JointName(std::move(name)) {}

    void setName(const std::string& name) { JointName = name; }
    void setAngle(float angle) { JointAngle = angle; }
    const std::string& getName() const { return JointName; }
    float getAngle() const { return JointAngle; }

    float JointAngle = 0.0f;  // degrees
    std::string JointName;
};
