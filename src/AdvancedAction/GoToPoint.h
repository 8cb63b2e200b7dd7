#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Going to a point: through the walk planner, by an approach followed by turning around the point
// until a second point is faced, or as the goalkeeper's simple walk to an intercept point.
class GoToPoint : public AdvancedAction {
public:
    GoToPoint();
    bool gtpDecide(Vector posToGo, Vector posToRot, double angEr, double disEr);
    bool zelvat(Vector pos_toGo, Vector pos, double angleEr, double distEr);
    bool execute(Vector pos_toGo, float distEr);
    void resetVars();
};
