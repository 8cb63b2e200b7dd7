#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>

#include "Agent/BodyController.h"
#include "Agent/JointController.h"
#include "Mathematics/Vector.h"
#include "Support/SkillBody.h"

// A steering gait watched step by step on the body stand-in.

constexpr bool kLeftLeg = false;
constexpr bool kRightLeg = true;

using Yaws = std::array<double, 4>;  // hip yaw-pitch target of one leg in the four phases, degrees
inline const Yaws kNoYaw{0, 0, 0, 0};

// The yaws shifted by offset degrees.
inline Yaws plus(Yaws y, double offset) {
    for (double& v : y)
        v += offset;
    return y;
}

// What one leg step did, seen from outside: which foot moved along the walking axis and how far,
// the hip yaw-pitch sent to each leg per phase, and whether its last cycle reported.
struct Step {
    bool leg;
    double advanceMm;
    Yaws leftYaw, rightYaw;
    bool reportedAtEnd;
};

inline bool operator==(const Step& a, const Step& b) {
    const auto near = [](double x, double y, double tolerance) { return std::abs(x - y) <= tolerance; };
    for (int i = 0; i < 4; ++i)
        if (!near(a.leftYaw[i], b.leftYaw[i], 1e-4) || !near(a.rightYaw[i], b.rightYaw[i], 1e-4))
            return false;
    return a.leg == b.leg && near(a.advanceMm, b.advanceMm, 1e-4) && a.reportedAtEnd == b.reportedAtEnd;
}

inline std::ostream& operator<<(std::ostream& os, const Step& s) {
    const auto yaws = [&](const Yaws& y) {
        os << '{' << y[0] << ' ' << y[1] << ' ' << y[2] << ' ' << y[3] << '}';
    };
    os << (s.leg == kRightLeg ? "right " : "left ") << s.advanceMm << " mm, left yaw ";
    yaws(s.leftYaw);
    os << ", right yaw ";
    yaws(s.rightYaw);
    os << (s.reportedAtEnd ? ", reported" : ", not reported");
    return os;
}

// A point distanceM from the origin at angleDeg to the left of +x, laid so that a robot at the
// origin facing +x measures exactly angleDeg to it (the heading's slope uses the short pi).
Vector toward(double angleDeg, double distanceM);

// Runs one cycle of gait after another on the body stand-in. left and right read the gait's left
// and right foot coordinate along its walking axis (mm), lastLeg the leg of the step that ended
// last, walkState the scheduler's state (1 while the stance is taken).
class GaitSteps {
public:
    GaitSteps(SkillBody& body, std::function<bool()> execute, std::function<double()> left,
              std::function<double()> right, std::function<bool()> lastLeg, std::function<int()> walkState);

    // Cycles of the stance until the first step begins; none of them reports.
    int stance();
    // The four cycles of one leg step; a report before the last one fails the test.
    Step step();
    // The hip yaw-pitch target sent to leg side, degrees.
    double hipYaw(bool side) const;

private:
    SkillBody& body;
    std::function<bool()> execute;
    std::function<double()> left, right;
    std::function<bool()> lastLeg;
    std::function<int()> walkState;
};
