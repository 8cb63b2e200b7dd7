#pragma once

#include <cstdint>

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Going to a point: through the walk planner, by an approach followed by turning around the point
// until a second point is faced, or as the goalkeeper's simple walk to an intercept point.
//
// The first use of the planner after the approach, and of the approach after the planner, starts
// with a stance reset: each of the two sets the other's reset flag on every call. Arrival is judged
// on the ground distance, since the agent's own position carries its height above the ground.
class GoToPoint : public AdvancedAction {
public:
    GoToPoint();
    // Walks to posToGo through the walk planner and ends facing posToRot; the planner's result.
    bool gtpDecide(Vector posToGo, Vector posToRot, double angEr, double disEr);
    // Approaches pos_toGo to within distEr, faces it, then turns around it until pos is faced
    // within angleEr: true in the cycle that turn reports done.
    bool zelvat(Vector pos_toGo, Vector pos, double angleEr, double distEr);
    // The goalkeeper's walk to pos_toGo: the arbiter's end step once within distEr, else false.
    bool execute(Vector pos_toGo, float distEr);
    void resetVars();

    // The approach's state for a ground distance d to the point (m) and its bearing a (degrees),
    // before the sticky fast-walk flag: 3 arrived, 1 turn towards it, 4 slow walk, 2 fast walk.
    static std::int32_t approachState(double d, double a, double distEr);

    // Class-wide: set once the approach has run its fast walk; nothing clears it.
    static inline bool b = false;
    // Class-wide: the result of the last turn the goalkeeper's walk started.
    static inline bool s = true;

    std::int32_t state = 1, gtpo = 1, GTBstate = 1, gtbstate = 0;  // read by nothing
    // 1 turning towards the point, 2 fast steering walk, 3 arrived (approach), 4 slow steering walk
    // (approach) or arrived (goalkeeper's walk).
    std::int32_t statezelvat = 1;
    std::int32_t stateGtpDecide = 1;           // 1: plan through the walk planner
    bool firstTime = true, vasatWalk = false;  // read by nothing
    double sp = 1.0;                           // read by nothing
    std::int32_t cyl = 0;                      // read by nothing
    bool endStep = false;                      // read by nothing
    std::int32_t st = 0;  // once arrived: 0 turning to face the point, 1 turning around it
    bool rokhsat = true;  // set by the approach: the planner starts with a stance reset
    bool tashkor = true;  // set by the planner: the approach starts with a stance reset

private:
    void handOver(bool& flag);
};
