#include "AdvancedAction/Dribble.h"

#include <algorithm>
#include <cmath>

#include "Agent/Agent.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "Utilities/ConfigRef.h"
#include "WorldModel/FastIC.h"
#include "WorldModel/WorldModel.h"

namespace {

constinit ConfigRef uniformNumber("Agent", "Public", "UniformNumber");

// The probes along the ball's path: 0.5 m, then 0.2 m further each while below 1.5 m. The sum
// in double precision after five steps falls just short of 1.5, so there are six probes.
constexpr double kFirstProbe = 0.5;      // m
constexpr double kProbeStep = 0.2;       // m
constexpr double kProbesBelow = 1.5;     // m
constexpr double kFirstProbeOnly = 0.6;  // m: a win below this is a win of the first probe

// The side step: a line is taken to run along an axis when its coefficient is below this; the
// helper point lies 0.2 m off the probe; the step's length is sqrt(1 - nam²) plus 0.5 m.
constexpr double kAxisTolerance = 0.01;
constexpr double kHelperOffset = 0.2;  // m
constexpr double kSideStepBase = 0.5;  // m

// The walking step.
constexpr double kBallForgottenSeconds = 0.8;  // s: an older sighting counts as the ball at self
constexpr double kAtBall = 0.2;                // m, ground distance
constexpr double kToPointError = 10.0;         // degrees
constexpr double kToBallError = 3.0;           // degrees
constexpr double kPointReached = 0.1;          // m, ground distance
// A ball within a metre but farther off the heading than Dribble::turnToBallBeyond is turned to on
// the spot: the dribbling walk turns too slowly to reach it and walks past it.
constexpr double kTurnToBallWithin = 1.0;  // m, ground distance
constexpr double kTurnToBallError = 15.0;  // degrees
// With the ball at the feet and the point farther off the heading than Dribble::turnAroundBeyond,
// the robot turns around the ball until it faces the point: walking, the ball would go the way the
// robot heads.
constexpr double kTurnAroundError = 15.0;  // degrees

}  // namespace

namespace dribbling {

GroundLine pathLine(const Vector& self, const Vector& target) {
    const double sx = self.x;
    const double sy = self.y;
    GroundLine line;
    line.a = sy - static_cast<double>(target.y);
    line.b = static_cast<double>(target.x) - sx;
    line.c = (static_cast<double>(target.y) - sy) * sx - sy * line.b;
    return line;
}

Vector probePoint(const Vector& ball, const Vector& target, double nam) {
    Vector towards = target - ball;
    if (towards.getLength() == 0.0)
        return ball;
    towards.setLength(nam);
    return ball + towards;
}

Vector sideStepPoint(const Vector& probe, const GroundLine& path, double nam) {
    // A point of the line through the probe perpendicular to the path, 0.2 m off the probe along
    // one axis.
    Vector pointOnAmoodLine;
    if (std::fabs(path.a) < kAxisTolerance && std::fabs(path.b) >= kAxisTolerance) {
        // The path runs along x: the perpendicular along y.
        pointOnAmoodLine = Vector(probe.x, static_cast<float>(probe.y + kHelperOffset), 0.0f);
    } else if (std::fabs(path.b) < kAxisTolerance) {
        // The path runs along y (or self stands at the target): the perpendicular along x.
        pointOnAmoodLine = Vector(static_cast<float>(probe.x + kHelperOffset), probe.y, 0.0f);
    } else {
        const double amood_m = path.b / path.a;
        const double amood_d = probe.y - amood_m * probe.x;
        const double newY = probe.y + kHelperOffset;
        const double newX = (newY - amood_d) / amood_m;
        pointOnAmoodLine = Vector(static_cast<float>(newX), static_cast<float>(newY), 0.0f);
    }
    // Beyond a probe of 1 m the root has no real value: the step is the base length alone.
    Vector enteghalAmoodi = pointOnAmoodLine - probe;
    enteghalAmoodi.setLength(std::sqrt(std::max(0.0, 1.0 - nam * nam)) + kSideStepBase);
    return probe.y > 0.0f ? probe - enteghalAmoodi : probe + enteghalAmoodi;
}

}  // namespace dribbling

bool Dribble::execute(Vector target) {
    inIt();
    turn = false;
    FastIC ic(agent->WM.get());
    const GroundLine path = dribbling::pathLine(selfPos, target);
    const TeamSide opponents = ourSide ? SIDE_LEFT : SIDE_RIGHT;

    bool sideStep = false;
    bool listed = false;
    for (double nam = kFirstProbe; nam < kProbesBelow; nam += kProbeStep) {
        nextPoint = dribbling::probePoint(ballPos, target, nam);
        // The ball taken to lie still at the probe point. The players are listed once; each
        // further probe refreshes their entries.
        ic.refresh();
        ic.setTarget(nextPoint, Vector(), 0.0);
        if (!listed) {
            ic.setPlayers();
            listed = true;
        }
        ic.calculate();
        if (ic.fastest.human->getTeamSide() == opponents) {
            nextPoint = dribbling::sideStepPoint(nextPoint, path, nam);
            if (nam <= kFirstProbeOnly) {
                turn = true;
                doshman = ic.fastest.human->getCalculatedPosition();
            }
            sideStep = true;
            break;
        }
    }
    if (!sideStep)
        nextPoint = target;
    return dribble(nextPoint, kPointReached);
}

bool Dribble::dribble(Vector point, double error) {
    WorldModel& wm = *agent->WM;
    const Vector self = wm.mySelf->getGlobalPosition();
    Vector ball = wm.ball->getGlobalPosition();
    if (wm.gameTime - wm.ball->getLastTimeSeen() > kBallForgottenSeconds)
        ball = self;
    const double distToBall = self.getDistanceOnGround(ball);
    const double distToPos = self.getDistanceOnGround(point);
    Walk& walk = *agent->walk;
    const auto offHeading = [&](const Vector& p) {
        return std::fabs(Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(p))));
    };
    const bool atFeet = distToBall < kAtBall;
    if (atFeet && offHeading(point) > turnAroundBeyond) {
        agent->actions->ChangeAction(agent->turnAroundBall->execute(point, kTurnAroundError));
    } else if (atFeet) {
        // Each step pushes a ball off the middle of the feet further out; heading for a point a
        // little beyond the ball on its line to the point rather than for the point itself, the
        // robot turns after a ball that slides off its toes and keeps it in front.
        Vector ahead = point - ball;
        ahead.z = 0.0f;
        Vector aim = point;
        if (aimBeyondBall > 0.0 && ahead.getLength() > aimBeyondBall)
            aim = ball + ahead.setLength(aimBeyondBall);
        agent->actions->ChangeAction(walk.omniWalk(aim, walkSpeed, kToPointError, walkMode));
    } else if (distToBall < kTurnToBallWithin && offHeading(ball) > turnToBallBeyond) {
        agent->actions->ChangeAction(agent->turn->execute(ball, kTurnToBallError, 0.0));
    } else {
        agent->actions->ChangeAction(walk.omniWalk(ball, walkSpeed, kToBallError, walkMode));
    }
    return distToPos < error;
}

void Dribble::inIt() {
    WorldModel& wm = *agent->WM;
    selfPos = wm.mySelf->getGlobalPosition();
    ballPos = wm.ball->getGlobalPosition();
    unum = uniformNumber->asInt();
    ourSide = wm.mySelf->getTeamSide() != SIDE_LEFT;
}

void Dribble::resetVars() { dribbleState = 0; }
