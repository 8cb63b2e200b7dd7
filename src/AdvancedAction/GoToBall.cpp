/*
 * Steers the agent to a spot behind the ball, on the side away from pos, with at most one movement
 * per call. The geometry method works out the spot and the heading; execute and execute1 log them,
 * pick a movement number from the heading error and the offsets in x and y, and hand the matching
 * turn, side step, back step or walk to agent->actions. Between calls each keeps a divisor or
 * multiplier (coefficient, zarib) that is 2 after a correction and shifts the limits of the next
 * choice.
 */
#include "AdvancedAction/GoToBall.h"

#include <cmath>
#include <cstring>

#include "AdvancedAction/GoToPoint.h"
#include "Agent/Agent.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "Utilities/Logger.h"
#include "WorldModel/WorldModel.h"

namespace {

// The conversion of the spot's direction from degrees, with its own value of pi.
constexpr double kSpotPi = 3.14159265;
constexpr double kQuarterTurn = 90.0;  // degrees

constexpr double kSpotBehind = 0.1;                 // m behind the ball (execute)
constexpr double kSpotBehindWide = 0.2;             // m (execute1)
constexpr double kSpotNoGo = 0.35;                  // m, both, when not going for the ball
constexpr double kNearX = 0.6;                      // m
constexpr double kLevelY = 0.1;                     // m
constexpr double kFar = 1.5;                        // m: farther from the spot, walk to it
constexpr double kBehindStep = 0.15;                // m, times the coefficient
constexpr double kWalkFast = 0.4, kWalkSlow = 0.1;  // walk speeds
constexpr double kFastX = 0.5, kFastDist = 1.3, kSlowX = 0.2, kSpeedOffset = 0.1;  // m
constexpr double kWalkError = 5.0;                                                 // degrees
constexpr float kSideGainRight = -1.0f, kSideGainLeft = 1.0f;
constexpr float kBackGain = -1.0f, kBackSpeed = 1.0f;
constexpr double kTurnShare = 0.5;       // of the error, the turn's tolerance (execute)
constexpr double kVariantTurn = 10.0;    // degrees (execute1)
constexpr double kVariantNearX = 0.5;    // m
constexpr double kVariantLevelY = 0.16;  // m, over zarib
constexpr double kVariantBehind = 0.1;   // m

const char* const kLabelIndent = "\t\t\t\t\t\t\t\t\t\t\t";  // eleven tabs
const char* const kCaseIndent = "\t\t\t\t\t\t\t";           // seven
constexpr std::size_t kLabelWidth = 17;

LogStream& agentLog() { return logger["Agent"]; }

template <typename T>
void logLabel(const char* name, const T& value) {
    LogStream& log = agentLog();
    log << kLabelIndent << name;
    for (std::size_t i = std::strlen(name); i < kLabelWidth; ++i)
        log << ' ';
    log << value << '\n';
}

void logCase(const char* text) { agentLog() << kCaseIndent << text << '\n'; }

// m the agent may stand ahead of the ball or the spot in x, by the coefficient.
double aheadLimit(int coefficient) { return (coefficient * 1.5) / 10; }

float bearing(WorldModel& wm, const Vector& p) {
    return Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(p)));
}

}  // namespace

// Since equal is myself plus point, the line from myself through it runs parallel to the line from
// the ball to pos, so the agent faces along that direction and not at pos itself. For myself (0,
// 1), ball (1, 0) and pos (3, 1), equal is (2, 2), the line rises 0.5 per metre and face is (3,
// 2.5).
GoToBall::Geometry GoToBall::geometry(const Vector& pos, const Vector& ball, const Vector& myself,
                                      double length) {
    Geometry g{};
    g.point = pos - ball;
    g.equal = (pos + myself) - ball;
    // A ball level with pos in x leaves the line through myself and equal without a slope.
    const float run = myself.x - g.equal.x;
    // Both tests are needed: equal is rounded in single precision, so run can be tiny but not 0
    // although ball.x equals pos.x, and the division would throw face far off.
    if (run == 0 || ball.x == pos.x)
        g.face = Vector(pos.x, myself.y, 0.0f);
    else
        g.face = Vector(pos.x, myself.y + ((myself.y - g.equal.y) / run) * (pos.x - myself.x), 0.0f);
    g.degree = std::fabs(bearing(*agent->WM, g.face));
    g.slope = Degree::normalizeAngle(static_cast<float>(g.point.getSlope() + kQuarterTurn));
    // The factor is +1 while pos lies farther along x than the ball and -1 when it lies the other
    // way; execute multiplies its offsets by it so that one set of limits serves both directions.
    g.factor = g.slope < 0 ? -1 : 1;
    const double radians = static_cast<double>(g.slope) * kSpotPi / 180;
    // For a direction t of point, sin(t + 90) is cos t and -cos(t + 90) is sin t, which gives the
    // unit vector from the ball towards pos. With the ball at (0, 0), pos at (15, 0) and a length
    // of 0.1, slope is 90 and the spot is (-0.1, 0).
    g.sincos = Vector(static_cast<float>(std::sin(radians)), static_cast<float>(-std::cos(radians)), 0.0f);
    g.good = ball - g.sincos * length;
    g.dist = myself.getDistanceOnGround(g.good);
    return g;
}

namespace {

void logGeometry(int gtbState, const Vector& pos, const Vector& ball, const Vector& myself,
                 const GoToBall::Geometry& g, const WorldModel& wm) {
    LogStream& log = agentLog();
    log << '\n';
    logLabel("GoToBall", gtbState);
    log << '\n';
    logLabel("real ball", wm.ball->getServerBallPos());
    logLabel("pos", pos);
    logLabel("ball", ball);
    logLabel("point", g.point);
    logLabel("myself", myself);
    logLabel("real self", wm.mySelf->getServerMypos());
    logLabel("face", g.face);
    logLabel("equal", g.equal);
    logLabel("good", g.good);
    logLabel("sincos", g.sincos);
}

}  // namespace

// Progress is kept in agent->goToPoint and not here, so the resetVars of this class does not
// restart this approach.
bool GoToBall::common(Vector pos, float error, float dis) {
    return agent->goToPoint->zelvat(agent->WM->ball->getGlobalPosition(), pos, error, dis);
}

bool GoToBall::execute(Vector pos, float error, float dis, bool go) {
    WorldModel& wm = *agent->WM;
    Actions& actions = *agent->actions;
    const Vector ball = wm.ball->getGlobalPosition();
    const Vector myself = wm.mySelf->getGlobalPosition();
    const double length = go ? kSpotBehind : kSpotNoGo;
    const Geometry g = geometry(pos, ball, myself, length);
    int& c = coefficient;
    const int f = g.factor;
    const double dxb = ball.x - myself.x;
    const double dxg = g.good.x - myself.x;
    const double dyg = g.good.y - myself.y;

    logGeometry(GTBstate, pos, ball, myself, g, wm);
    logLabel("good&myself", g.good - myself);
    agentLog() << '\n';
    logLabel("dist", g.dist);
    logLabel("degree", g.degree);
    logLabel("slope", g.slope);
    logLabel("coefficient", c);
    logLabel("length", length);
    logLabel("error", error);
    agentLog() << '\n';

    // Start, then through "reset" and "near" to "side", which picks the step.
    enum Step { NEAR, RESET, SIDE };
    // A heading off by more than error ends up in NEAR, directly or through RESET; a heading
    // within it ends up in SIDE. RESET differs only in that it may put the coefficient back to 1,
    // which takes at least 1.5 m to the spot.
    Step step = RESET;
    if (g.degree > error)
        step = std::fabs(dxb) < kNearX ? NEAR : RESET;
    else if (std::fabs(dyg) < kLevelY)
        step = std::fabs(dxb) < kNearX ? SIDE : RESET;
    if (step == RESET) {
        if (f * dxb >= -aheadLimit(c) && g.dist >= kFar)
            c = 1;
        step = g.degree <= error ? SIDE : NEAR;
    }
    if (step == NEAR) {
        if (std::fabs(dxg) >= kNearX)
            step = SIDE;
        else
            GTBstate = 1;
    }
    if (step == SIDE) {
        // Back steps are tested first, so an agent too far ahead of the spot retreats before it
        // corrects sideways. With f = 1 and dxg = -0.2, a coefficient of 1 sets the limit at -0.15
        // and gives 4, while 2 sets it at -0.3 and passes on to the side tests, whose own limit
        // shrinks from 0.1 to 0.05 m.
        if (f * dxg < -c * kBehindStep && std::fabs(dxb) < kNearX)
            GTBstate = 4;
        else if (f * dyg < -kLevelY / c && std::fabs(dxg) < kNearX)
            GTBstate = 2;
        else if (f * dyg > kLevelY / c && std::fabs(dxg) < kNearX)
            GTBstate = 3;
        else
            GTBstate = 5;
    }

    const float toBall = myself.getDistanceOnGround(ball);
    // Distance overrides the choice above: beyond 1.5 m the agent walks whatever its heading. The
    // arrival test returns before this call changes any action.
    if (g.dist > kFar)
        GTBstate = 5;
    else if (g.degree < error && std::fabs(dyg) < kLevelY && f * dxg > -aheadLimit(c) && toBall <= dis)
        return true;

    switch (GTBstate) {
    case 1:
        logCase(" case 1 : ");
        c = 2;
        actions.ChangeAction(agent->turn->execute(g.face, error * kTurnShare, 0.0));
        return false;
    case 2:
    case 3:
        logCase(GTBstate == 2 ? " case 2 : " : " case 3 : ");
        c = 2;
        actions.ChangeAction(agent->walk->sideWalk(GTBstate == 2 ? kSideGainRight : kSideGainLeft));
        return false;
    case 4:
        logCase(" case 4 : ");
        c = 2;
        actions.ChangeAction(agent->walk->backWalk(kBackGain, kBackSpeed));
        return false;
    default: {
        logCase(" case 5 : ");
        const double offX = std::fabs(myself.x - ball.x);
        // From 0.2 to 0.5 m the speed rises evenly from 0.1 to 0.4 and so meets both fixed speeds
        // without a jump; 0.3 m gives 0.2.
        double speed = offX - kSpeedOffset;
        if (offX > kFastX || g.dist > kFastDist)
            speed = kWalkFast;
        else if (offX < kSlowX)
            speed = kWalkSlow;
        logLabel("value", speed);
        actions.ChangeAction(agent->walk->omniWalk(g.good, static_cast<float>(speed), kWalkError, 0));
        return go && toBall <= dis;
    }
    }
}

bool GoToBall::execute1(Vector pos, float error, float dis, bool go) {
    WorldModel& wm = *agent->WM;
    Actions& actions = *agent->actions;
    const Vector ball = wm.ball->getServerBallPos();
    const Vector myself = wm.mySelf->getGlobalPosition();
    const double length = go ? kSpotBehindWide : kSpotNoGo;
    const Geometry g = geometry(pos, ball, myself, length);
    int& z = zarib;
    const double dxb = ball.x - myself.x;
    const double dyb = ball.y - myself.y;
    const double behind = kVariantBehind - z / 5;  // whole-number division: 0 for z 1 and 2

    logGeometry(GTBstate, pos, ball, myself, g, wm);
    agentLog() << '\n';
    logLabel("dist", g.dist);
    logLabel("degree", g.degree);
    logLabel("slope", g.slope);
    logLabel("zarib", z);
    logLabel("fasele", length);
    agentLog() << '\n';

    const double levelY = kVariantLevelY / z;
    // Corrections end once the ball is at least 0.1 m ahead in x and is either 0.5 m away in x or
    // lined up within the current limits. For a zarib of 2 those are half the heading error and
    // 0.08 m, tighter than the limits that start a correction.
    if ((std::fabs(dxb) >= kVariantNearX || (g.degree <= error / z && std::fabs(dyb) <= levelY)) &&
        !(dxb < behind))
        z = 1;
    // Worked out again because z may just have dropped to 1, which widens the limit from 0.08 to
    // 0.16 m.
    const double levelYNow = kVariantLevelY / z;
    if (g.degree > error / z && std::fabs(dxb) < kVariantNearX)
        GTBstate = 1;
    else if (dxb < behind)
        GTBstate = 4;
    else if (dyb < -levelYNow && std::fabs(dxb) < kVariantNearX)
        GTBstate = 2;
    else if (dyb > levelYNow && std::fabs(dxb) < kVariantNearX)
        GTBstate = 3;
    else
        GTBstate = 5;
    if (g.dist > kFar)
        GTBstate = 5;

    switch (GTBstate) {
    case 1:
        z = 2;
        actions.ChangeAction(agent->turn->execute(g.face, kVariantTurn, 0.0));
        return false;
    case 2:
    case 3:
        z = 2;
        actions.ChangeAction(agent->walk->sideWalk(GTBstate == 2 ? kSideGainRight : kSideGainLeft));
        return false;
    case 4:
        z = 2;
        actions.ChangeAction(agent->walk->backWalk(kBackGain, kBackSpeed));
        return false;
    default:
        actions.ChangeAction(agent->walk->omniWalk(g.good, dis, kWalkError, 0));
        return g.dist <= dis;
    }
}

// Both execute methods choose GTBstate again before they switch on it, so the value set here shows
// only in their next log.
void GoToBall::resetVars() {
    GTBstate = 1;
    GTBallState = state = st = 0;
}
