#pragma once

#include <functional>

#include "Support/SkillBody.h"

// One cycle of the body stand-in on joints that have settled. The stand-in puts a driven joint
// onto its target at once, while the joint controllers expect it to move on by the speed they sent
// last; at gain 100 a joint then swings by the speed limit (6) around its target for ever and never
// counts as arrived within a tolerance below 6. Taking the sensed angles once more before the cycle
// drops that expectation, as a joint that stopped on its target gives.
inline void settledCycle(SkillBody& body, const std::function<void()>& think) {
    body.agent.bControl.adjustJoints();
    body.cycle(think);
}

// Settled cycles until think returns true or maxCycles have run; the number of cycles run, or -1.
inline int settledCyclesUntil(SkillBody& body, const std::function<bool()>& think, int maxCycles) {
    for (int n = 1; n <= maxCycles; ++n) {
        bool done = false;
        settledCycle(body, [&] { done = think(); });
        if (done)
            return n;
    }
    return -1;
}
