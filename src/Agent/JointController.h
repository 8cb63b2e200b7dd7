#pragma once

#include <cstdint>

class Joint;

// Drives one hinge joint of the robot. The skills ask for a target angle in
// degrees; the controller turns it into the speed sent to the server this cycle.
// It looks one cycle ahead: the joint is expected to end the cycle at the sensed
// angle plus the speed commanded last cycle.
class JointController {
public:
    JointController() = default;
    explicit JointController(Joint* joint);

    // Binds the controller to the self model's joint it reads and names.
    void bind(Joint* joint) { this->joint = joint; }
    [[nodiscard]] const Joint* getJoint() const { return joint; }

    // Proportional command towards target (degrees) with gain in percent and
    // tolerance error (degrees), capped to magnitude max. True once the joint
    // counts as arrived (its speed is then 0).
    bool setAngle(float target, float gain, float error, float max);
    // Full step towards target, capped to magnitude max; always true.
    bool fastSetAngle(float target, float max);
    // Raw speed, stored uncapped; true when its magnitude is at most max.
    bool rotateAngle(float speed, float max);
    // Start of a cycle: take the newly sensed angle; this cycle's command
    // becomes last cycle's and the new one starts at 0.
    void adjustAngles();
    // Counts the repeats of the current target afresh, as if it had not been asked for before.
    void restartRepeats() { count = 0; }

    [[nodiscard]] float getAngle() const { return Angle; }                // this cycle's speed command
    [[nodiscard]] float getCurrentAngle() const { return currentAngle; }  // degrees
    [[nodiscard]] float getLastAngle() const { return lastAngle; }
    [[nodiscard]] double getPreValue() const { return preValue; }
    [[nodiscard]] std::int32_t getCount() const { return count; }

private:
    // Stores a speed command; anything that is not a finite number holds the
    // joint (speed 0), so no NaN or infinity ever reaches the server.
    void command(float speed);

    Joint* joint = nullptr;
    float currentAngle = 0;  // sensed this cycle, degrees
    float lastAngle = 0;     // speed commanded in the previous cycle
    float Angle = 0;         // speed commanded this cycle
    double preValue = 0;     // last target for which a speed was computed, degrees
    std::int32_t count = 0;  // consecutive repeats of preValue
};
