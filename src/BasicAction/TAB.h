#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Vector.h"

// Turning around the ball: turns until the robot faces a point while stepping sideways in the
// direction of the turn, so that it circles whatever lies in front of it.
//
// The leg step and the step scheduler are the turn's (Turn.h) with their own fields: the rotating
// leg is always the one on the side of the turn (the right for a clockwise turn), each stepping foot
// moves by the full "Yankle" towards the other side (left for a clockwise turn), and the heading is
// tested after every pair of steps. One pair turns the body by about the sum of "RotZ"; that sum must
// stay below twice the tolerance of the callers, or the robot can step over its target on every
// pair and never stop. Nothing resets the skill: the lateral foot positions and the yaw build up
// over its whole life, and a new command continues from the last decision.
//
// Profiles: "TAB" / "TAB" (Configs/TAB.conf), read every cycle.
class TAB : public BasicAction {
public:
    TAB();
    // Setter: the point to face (field frame, m) and the tolerance, degrees.
    TAB* execute(Vector v, double error);
    // One cycle; true when the robot faces the point within the tolerance at a decision point.
    bool execute();
    // One cycle of the step scheduler.
    bool basicWalk(Vector v, double error);
    // One phase of a step of the leg side (true right); true when its fourth phase has been done.
    bool step(float Gain, bool side);
    // Back to the construction values; nothing calls it in play.
    void resetVars();

    std::array<double, 4> RotZ{};               // hip yaw-pitch per phase of a rotating step, degrees
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso offset, mm
    std::array<double, 4> Yankle{};             // lateral foot increment per phase, mm
    std::array<double, 4> Zankle{};             // foot height increment per phase, mm
    double t = 1.0;                             // read by nothing
    double sy = 0;                              // lateral position of the stepping foot, mm
    double oy = 0;                              // lateral position of the standing foot, mm
    double z = 0;                               // height of the stepping foot, mm
    double angle = 0;  // heading error, degrees: signed (positive clockwise) in the executor, then absolute
    // Leg angles of the stepping leg (row 0) and the other leg (row 1), degrees, indices 1-6 used.
    std::array<InverseKinematic::LegAngles, 2> theta{};
    std::array<InverseKinematic::LegAngles, 2> theta1{};  // read by nothing
    double dist = 0, endStepVal = 0;                      // zeroed only
    double ly = 0, ry = 0;   // accumulated lateral position of the left and the right foot, mm
    double rotate = 0;       // accumulated hip yaw-pitch of the rotating leg, degrees
    int state = 0;           // phase 0-3 of the current step
    int basicWalkState = 1;  // scheduler state: 1 stance, 2-6 steps, 30 and 40 decisions
    int sp = 60;             // joint gain of the step, percent
    int sp1 = 60;            // copy of sp, read by nothing
    std::array<int, 2> a{};  // cycle counters of the unwinding states 4 and 6
    int d = 1;               // +1 while the left leg steps, -1 while the right leg steps
    bool side = true;        // leg of states 3 and 4 (true right, false left)
    bool otherside = false;  // leg of states 2, 5 and 6
    bool OWalk = true;       // the rotating leg follows the executor's choice
    bool rotSide = true;     // the rotating leg
    bool rotOtherSide = false;
    bool _othersideOmni = false, _sideOmni = true;  // read by nothing
    bool sideEnd = false;                           // leg of the last completed step, read by nothing
    Vector torso;                                   // torso point of the current phase, mm
    std::array<Vector, 2> ankle;                    // ankle points by leg (0 left, 1 right), mm
    Vector myself_pos;                              // the agent's position, read by nothing
    InverseKinematic IK;
    int count = 0;                  // nothing increments it
    std::int32_t Gain = 1;          // lateral sign: +1 for a clockwise turn (feet to the left), -1 otherwise
    double angle2 = 0, angle1 = 0;  // read by nothing
    Vector vec;                     // point to face, field frame, m
    double Error = 0;               // tolerance, degrees
    ActionType type = AT_NONE;

private:
    bool afterStepOfSide(double tolerance);       // the decision before a step of otherside
    bool afterStepOfOtherside(double tolerance);  // the decision before a step of side
    bool headingTest(double tolerance, int nextState);
    void loadSteps();  // "Yankle" and "Zankle"
};
