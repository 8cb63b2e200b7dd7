#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/ForwardKinematic.h"
#include "Utilities/Types.h"

class Agent;
class Dive;
class Kick;
class Reset;
class StandUp;
class TAB;
class Turn;
class Walk;

// The action arbiter: the one way the behaviours run the motion skills from cycle to cycle. A
// request hands over a skill whose setter has just run, and the arbiter runs at most one executor
// cycle:
// - while the running action has not reported done (preAction false), a request of another kind
//   continues the running action from its stored command instead (the request waits);
// - after a forward, backward or steering forward/backward walk, a request of another kind first
//   gets end-step cycles, a return to the forward-walk stance (a forward steering walk still at
//   speed slows down before it);
// - otherwise the requested skill runs one cycle, reset first when its kind differs from the
//   running one.
// A stand-up request never waits. Each request returns that cycle's done flag, on which the
// behaviours advance their own state machines.
class Actions {
public:
    // Set by the entry point once the agent exists; read-only afterwards.
    static inline Agent* agent = nullptr;

    Actions();

    bool ChangeAction(Walk* walk);
    bool ChangeAction(Turn* turn);
    bool ChangeAction(TAB* tab);
    bool ChangeAction(Kick* kick);
    bool ChangeAction(Reset* reset);
    bool ChangeAction(Dive* dive);
    bool ChangeAction(StandUp* standUp);
    // Continues the running action from its stored command; called by the requests only.
    bool decideChangeAction();
    // One cycle of the return to the forward-walk stance; true once it is reached. A forward steering
    // walk whose speed ramp stands above stoppingSpeed walks on at that speed without turning, until
    // the ramp is down.
    bool endStep();
    // Stops everything at once: every skill back to its start, every joint towards 0. True.
    // Running kind and end-step flags are kept, so a walk's end step still follows.
    bool stopAction(Reset* reset);
    void resetVarsEndStep();
    void action();
    BasicAction getNowAction() const { return NowAction; }
    BasicAction getFormerAction() const { return FormerAction; }

    BasicAction FormerAction;  // read by nothing
    bool preAction = true;     // done flag of the running action's last cycle
    // A forward steering walk stopped faster than this (its joint speed ramp factor) topples in
    // the stance: on the reference server, with the walk profile before this one, 18 of 20 stops
    // fell at 1.0, 12 of 20 at 0.5, 5 of 20 at 0.4 and none of 20 at 0.3. The present profile, whose
    // joint gain is higher, fell forwards in the stance after 5 of 120 stops from 0.3 and after none
    // of 360 from 0.15. The end step walks it on at this speed until its ramp is down.
    float stoppingSpeed = 0.15f;
    ForwardKinematic fwd;  // read by nothing
    // End-step bookkeeping, written as the walk request and the end step say, read by nothing.
    double endStepVal = 0;
    std::array<double, 1> a{};  // read by nothing
    float con = 0;
    bool side = false;
    std::array<bool, 3> es{};
    double spd = 0;
    std::int32_t f = 0;
    std::int32_t state = 0;
    bool _side = false;  // read by nothing
    std::int32_t stepTime = 0;
    std::int32_t endstepTime = 0;  // read by nothing
    std::int32_t e = 0;
    std::int32_t p = 0;  // end steps completed since the last walk request
    bool k = true;
    BasicAction NowAction;           // its actionType is the running action's kind
    std::int32_t diveCounter = 0;    // read by nothing
    bool beta = false;               // read by nothing
    bool endStepIsRequired = false;  // a walk that needs an end step runs
    ActionType at = AT_NONE;         // kind last started; AT_NONE once a steering walk reported done
    bool checkEnd = false;           // a second end-step request; nothing sets it
    // Set on entry by the walk, turn, turn-around-ball and kick requests: tells a held-back turn or
    // walk request whether the action continued in its place reported its own done flag.
    bool dchange = false;
};
