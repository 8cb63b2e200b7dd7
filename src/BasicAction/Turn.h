#pragma once

#include <array>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Vector.h"

// Turning on the spot until the robot faces a field point, turned by a heading offset, within a
// tolerance.
//
// The robot walks in place with four-phase leg steps (one phase per cycle) and turns by loading the
// hip yaw-pitch profile "RotZ" onto one leg, the rotating leg: its yaw grows while it swings and is
// wound back by the same profile while the other leg swings, so the body turns over the standing
// foot. Until the first unwinding step has completed the right leg rotates; from then on the leg on
// the side of the turn. The heading is tested only before a swing of the rotating leg, so a turn ends
// between steps with both feet down. Once done the result is latched until the setter runs again.
//
// Profiles: "Turn" / "turn" (Configs/Turn.conf), read every cycle.
class Turn : public BasicAction {
public:
    Turn();
    // Setter: the point to face (field frame, m), the tolerance and the heading offset, degrees.
    Turn* execute(Vector vec, double Error, double FinalAngle);
    // One cycle; true once the robot faces the point, and from then on until the setter runs again.
    bool execute();
    // One cycle of the step scheduler; true in the cycle in which the heading test passes.
    bool basicTurn(Vector v, double error);
    // One phase of a step of the leg side (true right); true when its fourth phase has been done.
    bool step(float Gain, bool side);
    // One phase of a closing step that releases the rotating leg's yaw; true when it has ended.
    bool endStep();
    void resetVars();

    std::array<double, 4> RotZ{};               // hip yaw-pitch per phase of a rotating step, degrees
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso offset, mm
    std::array<double, 4> Yankle{};             // lateral foot increment per phase, mm
    std::array<double, 4> Zankle{};             // foot height increment per phase, mm
    double t = 0;                               // read by nothing
    double sy = 0;                              // lateral position of the stepping foot, mm
    double oy = 0;                              // lateral position of the standing foot, mm
    double z = 0;                               // height of the stepping foot, mm
    double angle = 0;       // heading error, degrees: signed in the executor, absolute after the scheduler
    double finalAngle = 0;  // heading offset, degrees
    // Leg angles of the stepping leg (row 0) and the other leg (row 1), degrees, indices 1-6 used.
    std::array<InverseKinematic::LegAngles, 2> theta{};
    std::array<InverseKinematic::LegAngles, 2> theta1{};  // read by nothing
    double dist = 0, endStepVal = 0;                      // zeroed only
    double ly = 0, ry = 0;   // accumulated lateral position of the left and the right foot, mm
    double rotate = 0;       // accumulated hip yaw-pitch of the rotating leg, degrees
    int state = 0;           // phase 0-3 of the current step
    int state2 = 0;          // zeroed only
    int basicTurnState = 1;  // scheduler state: 1 stance, 2-6 steps, 30 and 40 decisions
    int sp = 60;             // joint gain of the step, percent
    int sp1 = 60;            // copy of sp, read by nothing
    std::array<int, 2> a{};  // cycle counters of the unwinding states 4 and 6
    int d = 1;               // +1 while the left leg steps, -1 while the right leg steps
    bool side = true;        // leg of states 3 and 4 (true right, false left)
    bool otherside = false;  // leg of states 2, 5 and 6
    bool OTurn = false;      // an unwinding step has completed
    bool rotSide = true;     // the rotating leg
    bool rotOtherSide = false;
    bool _othersideOmni = false, _sideOmni = true;  // read by nothing
    bool sideEnd = true;                            // leg of the last completed step, read by nothing
    Vector torso;                                   // torso point of the current phase, mm
    std::array<Vector, 2> ankle;                    // ankle points by leg (0 left, 1 right), mm
    Vector myself_pos;                              // the agent's position, read by nothing
    InverseKinematic IK;
    int count = 0;       // completed steps since the last reset
    double Gain = 1.0;   // lateral gain of this cycle
    double error = 1.0;  // tolerance, degrees
    Vector v;            // point to face, field frame, m
    ActionType type = AT_NONE;
    int ak = 1;  // nonzero once the turn has been reported done

private:
    bool afterStepOfSide(double tolerance);       // the decision before a step of otherside
    bool afterStepOfOtherside(double tolerance);  // the decision before a step of side
    bool headingTest(double tolerance, int nextState);
    void loadSteps();  // "Yankle" and "Zankle"
};
