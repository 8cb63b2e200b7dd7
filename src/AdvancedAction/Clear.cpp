#include "AdvancedAction/Clear.h"

#include <cmath>

#include "AdvancedAction/GoToKick.h"
#include "Agent/Agent.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kAxisTolerance = 0.01;   // a line coefficient below this: the line runs along an axis
constexpr double kCandidateOffset = 0.5;  // m, in x (or y) from the ball

// The own goal mouth as the candidates' line is tested against it: 13 heights from -1.2 m in
// steps of 0.2 m, and a crossing within 0.4 m of the goal line x = -15.
constexpr int kMouthHeights = 13;
constexpr double kMouthLowest = -1.2;    // m
constexpr double kMouthStep = 0.2;       // m
constexpr double kOwnGoalLineX = -15.0;  // m
constexpr double kMouthReach = 0.4;      // m

}  // namespace

namespace clearing {

Candidates candidates(const Vector& fastest, const Vector& ball) {
    const double bx = ball.x;
    const double by = ball.y;
    const double La = by - static_cast<double>(fastest.y);
    const double Lb = static_cast<double>(fastest.x) - bx;
    const double Lc = -(La * bx + Lb * by);

    Candidates c;
    if (std::fabs(La) < kAxisTolerance && std::fabs(Lb) >= kAxisTolerance) {
        c.firstPoint = Vector(ball.x, static_cast<float>(by - kCandidateOffset), 0.0f);
        c.secondPoint = Vector(ball.x, static_cast<float>(by + kCandidateOffset), 0.0f);
        c.a = false;
        return c;
    }
    if (std::fabs(Lb) < kAxisTolerance) {
        c.firstPoint = Vector(static_cast<float>(bx + kCandidateOffset), ball.y, 0.0f);
        c.secondPoint = c.firstPoint;
        c.a = true;
        return c;
    }
    const double amood_m = Lb / La;
    const double amood_d = -Lc / Lb;
    c.firstPoint = Vector(static_cast<float>(bx - kCandidateOffset),
                          static_cast<float>(amood_m * (bx - kCandidateOffset) + amood_d), 0.0f);
    c.secondPoint = Vector(static_cast<float>(bx + kCandidateOffset),
                           static_cast<float>(amood_m * (bx + kCandidateOffset) + amood_d), 0.0f);
    c.a = false;
    double y = kMouthLowest;
    for (int i = 0; i < kMouthHeights; ++i, y += kMouthStep) {
        const double x = (y - amood_d) / amood_m;
        if (std::fabs(x - kOwnGoalLineX) < kMouthReach)
            c.a = true;
    }
    return c;
}

Vector dirPoint(const Candidates& c, const Vector& self) {
    if (c.a)
        return c.firstPoint.x > c.secondPoint.x ? c.firstPoint : c.secondPoint;
    return self.getDistanceTo(c.firstPoint) > self.getDistanceTo(c.secondPoint) ? c.firstPoint
                                                                                : c.secondPoint;
}

}  // namespace clearing

bool Clear::execute(Vector p2, Vector) {
    inIt();
    const Vector target = clearing::dirPoint(clearing::candidates(p2, ballPos), selfPos);
    agent->goToKick->execute(target);
    return true;
}

void Clear::inIt() {
    WorldModel& wm = *agent->WM;
    selfPos = wm.mySelf->getGlobalPosition();
    ballPos = wm.ball->getGlobalPosition();
}

void Clear::resetVars() {}
