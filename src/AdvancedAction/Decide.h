#pragma once

#include <array>
#include <cstdint>

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// The walk planner: estimates how many cycles each way of reaching a point would take, keeps the
// cheapest plan until the target moves, runs its turn and walk phases through the arbiter, and at
// the target turns to face a second point.
//
// Plans, by index: 0 and 1 turn until the target lies at +90 or -90 degrees and walk sideways; 2
// turns to the target and walks forward; 3 turns the back to it and walks backward; 4, 5 and 6 are
// the sideways, forward and backward steering walks, which turn while they walk.
class Decide : public AdvancedAction {
public:
    static constexpr int planCount = 7;
    static constexpr double noPlan = 60000;  // cycles: the search start, and no estimate at all
    using Estimates = std::array<double, planCount>;

    // Where the agent stands and how it faces, as a replan sees it.
    struct Geometry {
        Vector me;                // the agent, field frame, m
        Vector toGo;              // the target, m
        Vector toRot;             // the point to face once there, m
        double angle = 0;         // bearing of the target, degrees, positive to the left
        double thetaDegrees = 0;  // bearing of the field's +x direction, degrees
    };

    // The cycles of getting there by each plan, the final turn towards toRot included.
    static Estimates estimate(const Geometry& g);
    // The same without the final turn: only the way to the target.
    static Estimates travel(const Geometry& g);
    // The plan a replan takes: the cheapest of the plans the planner may choose (1, 2, 3, 5 and 6;
    // 3 and 6, the backward ones, only when the agent stands more than 3 m from the centre of the
    // own goal), the lowest index on a tie; -1 when none is below noPlan.
    static int cheapest(const Estimates& e, double distanceToOwnGoal);

    Decide();
    // One planner cycle; true in the final facing state once the turn reports done.
    bool find(Vector pos_toGo, Vector posToRot, int cyl, double error);
    void resetVars();
    // A planner cycle towards pos_toGo that stops everything 1.5 to 2 m short of it in x.
    bool end(Vector pos_toGo, Vector posToRot);
    // The uniform number of the teammate that would reach pos_toGo first, by the same estimates.
    double fast(Vector pos_toGo);

    // The side of the sideways plan chosen at the last replan, +1 or -1; class-wide.
    static inline std::int32_t sign = 1;

    std::int32_t findstate = 0;  // read by nothing
    float py = 0, vy = 0;        // read by nothing
    float h = -1;                // read by nothing
    // 0 nothing, 1 sideways steering walk, 2 and 4 forward steering walk, 3 turning to the target,
    // 5 and 6 backward steering walk, 7 turning to put the target at sign x 90 degrees, 8 turning to
    // face the point at the end, 9 turning the back to the target.
    std::int32_t decideState = 0;
    float bestTime = noPlan;    // estimate of the plan of the last replan, cycles; read by nothing
    std::array<bool, 10> a{};   // read by nothing
    bool ch = true;             // false once a turn phase has ended; read by nothing
    Vector lastPos{20, 20, 0};  // the target of the previous call, m
    std::int32_t cycle = 0;     // calls since it last wrapped at cyl
    bool ourSide = false;       // the own team plays on the right

private:
    bool runState(const Vector& pos_toGo, const Vector& posToRot);
};
