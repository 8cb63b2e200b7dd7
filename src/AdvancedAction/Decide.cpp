#include "AdvancedAction/Decide.h"

#include <algorithm>
#include <cmath>

#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

// What the estimates take the skills to do per cycle of 20 ms.
constexpr double turnOnSpotRate = 1.2;       // degrees per cycle
constexpr double sideWalkRate = 0.00876;     // m per cycle, straight sideways walk
constexpr double forWalkRate = 0.016;        // m per cycle, straight forward walk
constexpr double backWalkRate = 0.0125;      // m per cycle, straight backward walk
constexpr double turnToWalkCycles = 50;      // cycles of changing from a turn to a walk
constexpr double omniSideTurnRate = 0.6625;  // degrees per cycle, steering sideways walk
constexpr double omniSideRateX = 0.00875;    // m per cycle along r.x
constexpr double omniSideRateY = 0.00876;    // m per cycle along r.y
constexpr double omniTurnRate = 0.3;         // degrees per cycle, steering forward walk
constexpr double omniRateX = 0.016;          // m per cycle
constexpr double omniRateY = 0.006;          // m per cycle
constexpr double omniBackTurnRate = 0.32;    // degrees per cycle, steering backward walk
constexpr double omniBackRateX = 0.004;      // m per cycle
constexpr double omniBackRateY = 0.00512;    // m per cycle

constexpr double replanDistance = 0.5;       // m the target must move by for a new plan
constexpr double backwardPlansFromGoal = 3;  // m from the own goal's centre within which no backward plan
const Vector ownGoal(-15.0f, 0.0f, 0.0f);    // m
const Vector xProbe(2.0f, 0.0f, 0.0f);       // m: a point along +x from the agent

constexpr float walkTurnError = 20.0f;      // degrees, steering forward and backward walks
constexpr float sideWalkTurnError = 25.0f;  // degrees, steering sideways walk
constexpr float backWalkSpeed = 0.8f;
constexpr double turnError = 10;  // degrees, the turns of a plan
constexpr double faceError = 15;  // degrees, the final turn to the facing point

constexpr double fastSearchStart = 9999999;  // cycles
constexpr float staleHeadSeconds = 5.0f;     // s: a teammate whose head was not seen for this long
constexpr float facingProbe = 3.0f;          // m ahead of a teammate, in the direction it faces

// The final turn from a walking direction X to the facing direction Y, degrees.
double ang(const Vector& x, const Vector& y) {
    return std::fabs(Degree::normalizeAngle(static_cast<float>(x.getSlope() - y.getSlope())));
}

// The decided state a replan to each plan starts in.
constexpr std::array<std::int32_t, Decide::planCount> planState = {7, 7, 3, 9, 1, 2, 6};

// A seen teammate's facing as a direction in degrees: a probe point 3 m off in the direction of
// the orientation its arms or feet give (none when it is unknown).
double facingDirection(Orientation o) {
    Vector probe;
    switch (o) {
    case NORTH:
        probe = Vector(facingProbe, 0.0f, 0.0f);
        break;
    case EAST:
        probe = Vector(0.0f, facingProbe, 0.0f);
        break;
    case WEST:
        probe = Vector(-facingProbe, 0.0f, 0.0f);
        break;
    case SOUTH:
        probe = Vector(0.0f, -facingProbe, 0.0f);
        break;
    default:
        break;
    }
    return probe.getSlope();
}

}  // namespace

Decide::Estimates Decide::travel(const Geometry& g) {
    const Vector v = g.toGo - g.me;
    const double d = g.me.getDistanceOnGround(g.toGo);
    const double a = g.angle;
    const float af = static_cast<float>(a);
    const double theta = g.thetaDegrees * Vector::DEG2RAD;
    const double rx = v.x * std::cos(theta) + v.y * std::sin(theta);
    const double ry = v.y * std::cos(theta) - v.x * std::sin(theta);

    Estimates e{};
    e[0] = std::fabs(Degree::getDeltaAngle(af, 90.0f)) / turnOnSpotRate + d / sideWalkRate + turnToWalkCycles;
    e[1] =
        std::fabs(Degree::getDeltaAngle(af, -90.0f)) / turnOnSpotRate + d / sideWalkRate + turnToWalkCycles;
    e[2] = std::fabs(a) / turnOnSpotRate + d / forWalkRate + turnToWalkCycles;
    e[3] =
        std::fabs(Degree::getDeltaAngle(af, 180.0f)) / turnOnSpotRate + d / backWalkRate + turnToWalkCycles;
    e[4] = std::max({std::fabs((90 - std::fabs(a)) / omniSideTurnRate), std::fabs(rx / omniSideRateX),
                     std::fabs(ry / omniSideRateY)});
    e[5] = std::max({std::fabs(a) / omniTurnRate, std::fabs(rx / omniRateX), std::fabs(ry / omniRateY)});
    e[6] = std::max(
        {std::fabs(a) / omniBackTurnRate, std::fabs(rx / omniBackRateX), std::fabs(ry / omniBackRateY)});
    return e;
}

Decide::Estimates Decide::estimate(const Geometry& g) {
    const Vector u = g.me - g.toGo;
    const Vector v = g.toGo - g.me;
    const Vector w = g.toRot - g.toGo;
    const Vector p(-u.y, u.x, 0.0f);
    const Vector pTurned = g.angle >= 0 ? p : Vector(u.y, -u.x, 0.0f);

    Estimates e = travel(g);
    e[0] += ang(p, w) / turnOnSpotRate;
    e[1] += (180 - ang(p, w)) / turnOnSpotRate;
    e[2] += ang(v, w) / turnOnSpotRate;
    e[3] += ang(u, w) / turnOnSpotRate;
    e[4] += ang(pTurned, w) / turnOnSpotRate;
    e[5] += ang(v, w) / turnOnSpotRate;
    e[6] += ang(u, w) / turnOnSpotRate;
    return e;
}

int Decide::cheapest(const Estimates& e, double distanceToOwnGoal) {
    double least = noPlan;
    int plan = -1;
    for (int i = 0; i < planCount; ++i) {
        const bool choosable = i != 0 && i != 4;
        const bool backward = i == 3 || i == 6;
        if (choosable && (distanceToOwnGoal > backwardPlansFromGoal || !backward) && e[i] < least) {
            least = e[i];
            plan = i;
        }
    }
    return plan;
}

Decide::Decide() { resetVars(); }

bool Decide::find(Vector pos_toGo, Vector posToRot, int cyl, double error) {
    WorldModel& wm = *agent->WM;
    const Vector me = wm.getAgentPosition();
    const double a = wm.getAngleTo(pos_toGo);
    const double d = me.getDistanceOnGround(pos_toGo);

    if (d < error)
        decideState = 8;
    if (cycle == cyl)
        cycle = 0;

    const double moved = pos_toGo.getDistanceOnGround(lastPos);
    lastPos = pos_toGo;
    if (moved > replanDistance) {
        const Estimates e = estimate({me, pos_toGo, posToRot, a, wm.getAngleTo(me + xProbe)});
        const int plan = cheapest(e, me.getDistanceOnGround(ownGoal));
        if (plan >= 0) {
            decideState = planState[plan];
            if (plan == 0)
                sign = 1;
            else if (plan == 1)
                sign = -1;
            bestTime = static_cast<float>(e[plan]);
        }
    }
    ++cycle;
    return runState(pos_toGo, posToRot);
}

bool Decide::runState(const Vector& pos_toGo, const Vector& posToRot) {
    Actions& actions = *agent->actions;
    Walk& walk = *agent->walk;
    Turn& turn = *agent->turn;
    // A turn phase that reports done hands over to its walk phase on the next call.
    const auto turnThen = [&](double offset, std::int32_t walkState) {
        if (actions.ChangeAction(turn.execute(pos_toGo, turnError, offset))) {
            decideState = walkState;
            bestTime = noPlan;
            ch = false;
        }
        return false;
    };

    switch (decideState) {
    case 1:
        actions.ChangeAction(walk.omniSideWalk(pos_toGo, sideWalkTurnError));
        return false;
    case 2:
    case 4:
        actions.ChangeAction(walk.omniWalk(pos_toGo, 1.0f, walkTurnError, 0));
        return false;
    case 3:
        return turnThen(0, 2);
    case 5:
    case 6:
        actions.ChangeAction(walk.omniBackWalk(pos_toGo, walkTurnError, backWalkSpeed));
        return false;
    case 7:
        return turnThen(sign * 90.0, 1);
    case 8: {
        // While the arbiter still holds the turn back, it answers with the running walk's result:
        // only the turn's own report counts as facing the point.
        const bool done = actions.ChangeAction(turn.execute(posToRot, faceError, 0));
        return done && actions.getNowAction().actionType == turn.type;
    }
    case 9:
        return turnThen(180, 6);
    default:
        return false;
    }
}

void Decide::resetVars() {
    findstate = 0;
    h = -1;
    bestTime = noPlan;
    decideState = 0;
    cycle = 0;
    ch = true;
    lastPos = Vector(20.0f, 20.0f, 0.0f);
}

bool Decide::end(Vector pos_toGo, Vector posToRot) {
    constexpr double stopNearX = -1.5, stopFarX = -2.0;  // m, the agent's x less the target's
    find(pos_toGo, posToRot, 20, 1.0);
    const double dx = agent->WM->getAgentPosition().x - pos_toGo.x;
    if (stopFarX <= dx && dx <= stopNearX)
        agent->actions->stopAction(agent->reset->execute(0, 10, 5));
    return false;
}

double Decide::fast(Vector pos_toGo) {
    WorldModel& wm = *agent->WM;
    ourSide = wm.ourSide != SIDE_LEFT;
    const int myNumber = config["Agent"]["Public"]["UniformNumber"].asInt();
    double least = fastSearchStart;
    double fastest = 0;  // no teammate qualifies
    for (int i = 0; i < WorldModel::teamSize; ++i) {
        const Player& p = wm.player[ourSide ? 1 : 0][i];
        Geometry g;
        g.toGo = pos_toGo;
        if (i + 1 == myNumber) {
            g.me = wm.getAgentPosition();
            g.angle = wm.getAngleTo(pos_toGo);
            g.thetaDegrees = wm.getAngleTo(g.me + xProbe);
        } else {
            if (wm.gameTime - p.headLastTimeSeen > staleHeadSeconds)
                continue;
            g.me = p.getCalculatedPosition();
            const double facing = facingDirection(p.getBodyDirection(wm.gameTime));
            g.angle = Degree::normalizeAngle(static_cast<float>((pos_toGo - g.me).getSlope() - facing));
            g.thetaDegrees = Degree::normalizeAngle(static_cast<float>(-facing));
        }
        const Estimates e = travel(g);
        const double best = std::min({e[0], e[2], e[4], e[5], e[6]});
        if (best < least) {
            least = best;
            fastest = i + 1;
        }
    }
    return fastest;
}
