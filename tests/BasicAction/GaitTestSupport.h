#pragma once

#include <string>

#include "Support/SkillBody.h"

// What the straight-gait tests share: fixed test profiles (so that tuning the shipped gait files
// does not move the figures), a way to command and run each gait through the walk facade, and a
// trace of which leg stepped in which cycle.

enum class Gait { Forward, Backward, Sideways };

// Writes the test profile of every straight gait into the configuration (the body stand-in loads
// the shipped files first; the next one loads them again).
//   forWalk:  speed 0.5, torso 0.5 1 1 (x 60, x -10, x -70 = 30, -10, -70 mm),
//             Xankle 0.1 0.2 0.2 0.1 (x 80 = 8 16 16 8 mm), Zankle 0.4 0.4 -0.4 -0.4 (x 50 = 20 20 -20 -20 mm)
//   backWalk: speed 0.5, torso 0 1 1 (0, -10, -70 mm), Xankle x 90 = 9 18 18 9 mm, Zankle as forWalk
//   sideWalk: speed 60, torso 10 10 -60 mm, Yankle 5 5 5 5 mm, Zankle 10 10 -10 -10 mm
void useTestProfiles();

// The facade's command of the gait (forward: speed 1, start false), then one executor call.
bool commandAndRun(Walk& walk, Gait gait, float gain, bool side);

// The scheduler state, the phase and the leg of the last completed step of the gait.
int walkStateOf(const Walk& walk, Gait gait);
int phaseOf(const Walk& walk, Gait gait);
bool lastStepLegOf(const Walk& walk, Gait gait);

// Runs the gait until `steps` steps have ended (at most 500 cycles). The trace has four letters
// per step and a blank after each: the leg, 'l' or 'r', upper case in a cycle whose executor
// call returned true; a '!' marks a stance cycle that returned true. stanceCycles counts the
// cycles before the first step.
std::string stepTrace(SkillBody& body, Gait gait, float gain, bool side, int steps, int& stanceCycles);
