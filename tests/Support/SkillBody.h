#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Agent/AdvancedAgent.h"
#include "Mathematics/Vector.h"

class Joint;
struct JointPlace;

// The class-wide state of the skills and behaviours back to its start values, so that no test
// depends on the tests run before it. Every class-wide or function-level state of a skill or
// behaviour has its reset here.
void resetSkillState();

// A body stand-in for skill tests: a whole agent with every skill, bound to a fresh world model,
// with the shipped configuration loaded (the gait files among it). A cycle lets the controllers take
// the sensed angles, runs the skill code, makes the joint commands, and then copies each joint
// target that was driven this cycle into the sensed angle, at once or after `lagCycles` cycles, so
// skills reach their stages without physics. While it lives the class-wide agent pointers point at
// its agent (the decision's among them).
class SkillBody {
public:
    explicit SkillBody(int robotType = 0, int lagCycles = 0);
    ~SkillBody();
    SkillBody(const SkillBody&) = delete;
    SkillBody& operator=(const SkillBody&) = delete;

    // Instead of copying targets, each joint moves by the speed it was sent the cycle before (the
    // speed read as degrees per cycle): the body the joint controllers' look-ahead expects, on which
    // a gain of 100 settles instead of chasing a target that jumps into place.
    void moveAtCommandedSpeed() { atSpeed = true; }

    // One cycle; the game time advances by 0.02 s.
    void cycle(const std::function<void()>& think);
    // Runs cycles until think returns true or maxCycles have run; the number of cycles run, or -1.
    int cyclesUntil(const std::function<bool()>& think, int maxCycles);

    // Plays as this uniform number with these playing positions by number (Agent/AgentPost/P:
    // 0 attack, 1 half back, 2 defence, 3 goalkeeper) on a fresh world model, since the self model
    // reads both when it is built.
    void playAs(int uniformNumber, const std::string& posts = "3 2 2 2 2 1 1 1 0 0 0");

    // Puts the agent at position (field frame, m) facing heading (degrees, counter-clockwise from +x).
    void place(const Vector& position, double headingDegrees);
    // Every joint sensed at angle (degrees), with nothing commanded before.
    void senseAll(float angle);
    // One joint, by its effector name ("lle1"), sensed at angle (degrees).
    void sense(const std::string& effectorName, float angle);

    // The joints that were sent a speed other than 0 in the last cycle, with their target, in the
    // message order of the effectors ("lae1", ..., "he2").
    struct Driven {
        const char* name;
        float target;  // degrees
        float speed;   // the command sent
    };
    const std::vector<Driven>& driven() const { return lastDriven; }
    // The target last driven on an effector, or NaN when it was not driven in the last cycle.
    float target(const char* effectorName) const;

    AdvancedAgent agent;

private:
    Joint* jointOf(const JointPlace& place);

    int lag;
    bool atSpeed = false;
    std::vector<float> sentBefore = std::vector<float>(24, 0.0f);  // last cycle's speed per joint
    std::deque<std::vector<Driven>> pending;  // arrivals still on their way, oldest first
    std::vector<Driven> lastDriven;
};
