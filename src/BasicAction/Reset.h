#pragma once

#include <array>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Vector.h"

// The stance skill: drives every arm and leg joint to a standing or walking stance chosen by a
// stance mode. Mode 1 is the forward-walk stance, 3 the one before the first forward step, 2 a
// backward-walk stance nobody uses, and any other value (0 in use) the plain stance.
class Reset : public BasicAction {
public:
    // Setter: stance mode, gain of hip yaw-pitch and ankle roll, gain of the other joints.
    Reset* execute(int state, int speed, int sp);
    // One cycle towards the stance; true when every driven joint is within its tolerance.
    bool init();
    // A second, lower stance; nothing calls it.
    bool prepareToReset();
    void resetVars();

    Vector heap;
    Vector ankle;
    bool firstCheck = false;
    InverseKinematic::LegAngles angs{};  // leg angles of the stance, degrees; entries 2 to 5 used
    float resetCounter = 0;
    InverseKinematic inv;
    int Speed = 0;  // gain of leg joints 1 and 6, percent
    int State = 0;  // stance mode
    int SP = 0;     // gain of the arm joints and leg joints 2 to 5, percent
    ActionType type = AT_NONE;
};
