#include "AdvancedAction/Mark.h"

#include <cmath>
#include <optional>

#include "AdvancedAction/GoToPoint.h"
#include "Agent/Agent.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kAtBall = 0.2f;           // m: a teammate this close has the ball
constexpr double kNoOpponent = 99999.0;   // m, the start of the search for the nearest opponent
constexpr double kMarkingRange = 7.0;     // m: an opponent this far from the ball is not marked
constexpr double kMarkOffset = 0.5;       // m from the opponent towards the ball
constexpr float kOpponentOffBall = 0.1f;  // m: an opponent nearer to the ball is not marked
constexpr float kHeadFresh = 0.2f;        // s
constexpr int kGoalkeeper = 1;
constexpr int kFirstForward = 9;
constexpr float kForwardBallX = -1.0f;      // m
constexpr double kForwardReach = 4.0;       // m
constexpr double kProbeStart = 0.3;         // m, the first probe point along the way
constexpr double kProbeRadius = 0.3;        // m
constexpr int kProbes = 16;                 // one a metre from kProbeStart on
constexpr double kWalkAngleError = 10.0;    // degrees
constexpr double kWalkDistanceError = 0.5;  // m

}  // namespace

bool compare(MarkAgent a, MarkAgent b) { return a.dist < b.dist; }

Mark::Mark() = default;

void Mark::inIt() {
    const WorldModel& wm = *agent->WM;
    selfPos = wm.mySelf->getGlobalPosition();
    ballPos = wm.ball->getGlobalPosition();
    ballVel = wm.ball->getVelocity();
    unum = config["Agent"]["Public"]["UniformNumber"].asInt();
    ourSide = wm.mySelf->getTeamSide() != SIDE_LEFT;
}

void Mark::resetVars() {}

bool Mark::inProbeReach(double d) {
    for (int k = 0; k < kProbes; ++k)
        if (std::fabs(d - (kProbeStart + k)) <= kProbeRadius)
            return true;
    return false;
}

bool Mark::mayMark(int n, double d, bool headFresh, float ballX) {
    return n != kGoalkeeper && headFresh && inProbeReach(d) && d < kMarkingRange &&
           (n < kFirstForward || ballX <= kForwardBallX || d <= kForwardReach);
}

bool Mark::execute() {
    inIt();
    const WorldModel& wm = *agent->WM;
    const auto& own = wm.player[ourSide ? 1 : 0];
    const auto& opponents = wm.player[ourSide ? 0 : 1];

    bool teammateAtBall = false;
    for (const Player& p : own)
        teammateAtBall = teammateAtBall || p.getCalculatedPosition().getDistanceTo(ballPos) <= kAtBall;
    double minDist = kNoOpponent;
    for (const Player& p : opponents)
        minDist = std::fmin(minDist, p.getCalculatedPosition().getDistanceTo(ballPos));
    // With a teammate at the ball nobody is marked.
    if (minDist > kMarkingRange || teammateAtBall)
        return false;

    for (const Player& opponent : opponents) {
        const Vector at = opponent.getCalculatedPosition();
        if (at.getDistanceTo(ballPos) <= kOpponentOffBall)
            continue;
        const Vector markingPoint = at + (ballPos - at).setLength(kMarkOffset);
        // The first of the nearest candidates in table order marks this opponent.
        std::optional<MarkAgent> marker;
        for (const Player& mate : own) {
            const int n = mate.getPlayerNumber();
            const bool me = n == unum;
            const Vector place = me ? selfPos : mate.getCalculatedPosition();
            if (place == Vector())
                continue;
            const double d = place.getDistanceTo(markingPoint);
            const bool headFresh = me || wm.gameTime - mate.headLastTimeSeen <= kHeadFresh;
            const MarkAgent candidate(n, d);
            if (mayMark(n, d, headFresh, ballPos.x) && (!marker || compare(candidate, *marker)))
                marker = candidate;
        }
        if (marker && marker->unum == unum) {
            agent->goToPoint->gtpDecide(markingPoint, ballPos, kWalkAngleError, kWalkDistanceError);
            return true;
        }
    }
    return false;
}
