#pragma once

#include <array>
#include <cstddef>

#include "Agent/Agent.h"
#include "Utilities/Config.h"

// What the two turning skills (Turn, TAB) share: the profile reader and one phase of their leg
// step, which moves the feet on the y axis and carries the rotating leg's hip yaw-pitch.
namespace turning {

// The four per-phase entries of a profile value, read as float.
inline void loadProfile(const ConfigValue& value, std::array<double, 4>& profile) {
    for (int i = 0; i < 4; ++i)
        profile[static_cast<std::size_t>(i)] = value[i].asFloat();
}

// One phase (skill.state) of a step of the leg stepSide (true right): the stepping foot moves
// sideways by lateralGain x Yankle and up by Zankle, the rotating leg (skill.rotSide) carries the
// accumulated yaw skill.rotate, and both legs are solved and driven with gain skill.sp and
// tolerance 0, so the step advances one phase per cycle. True when the fourth phase has been done.
// The feet's lateral positions and the yaw are kept from step to step; only the difference of the
// two feet reaches the solver.
template <typename Skill>
bool stepPhase(Skill& skill, float lateralGain, bool stepSide) {
    const auto phase = static_cast<std::size_t>(skill.state);
    const double lateral = lateralGain * skill.Yankle[phase];
    if (stepSide) {
        skill.ry += lateral;
        skill.d = -1;
        skill.oy = skill.ly;
        skill.sy = skill.ry;
    } else {
        skill.ly += lateral;
        skill.d = 1;
        skill.oy = skill.ry;
        skill.sy = skill.ly;
    }
    skill.z += skill.Zankle[phase];
    skill.rotate += skill.RotZ[phase];

    const bool standingSide = !stepSide;
    skill.ankle[stepSide] = Vector(0.0f, static_cast<float>(skill.sy), static_cast<float>(skill.z));
    skill.ankle[standingSide] = Vector(0.0f, static_cast<float>(skill.oy), 0.0f);
    skill.torso = Vector(static_cast<float>(skill.Xtorso),
                         static_cast<float>((skill.sy + skill.oy) * 0.5 + skill.d * skill.Ytorso),
                         static_cast<float>(skill.Ztorso));
    const bool stepperRotates = skill.rotSide == stepSide;
    skill.IK.legSolverWith1(skill.torso, skill.ankle[stepSide], skill.theta[0], stepSide,
                            stepperRotates ? skill.rotate : 0.0);
    skill.IK.legSolverWith1(skill.torso, skill.ankle[standingSide], skill.theta[1], standingSide,
                            stepperRotates ? 0.0 : skill.rotate);

    Agent& agent = *BasicAction::agent;
    const auto gain = static_cast<float>(skill.sp);
    for (std::size_t j = 1; j <= 6; ++j) {
        agent.setLeg(static_cast<int>(j), stepSide, static_cast<float>(skill.theta[0][j]), gain, 0);
        agent.setLeg(static_cast<int>(j), standingSide, static_cast<float>(skill.theta[1][j]), gain, 0);
    }

    skill.state += 1;
    if (skill.state < 4)
        return false;
    skill.sideEnd = stepSide;
    skill.state = 0;
    skill.z = skill.sy = skill.oy = 0;
    return true;
}

}  // namespace turning
