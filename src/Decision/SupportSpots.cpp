#include "Decision/SupportSpots.h"

#include <cmath>

namespace support {

namespace {

constexpr double kOwnGoalX = -15.0;  // m; the x measured from the own goal line is bx + 15

// Attack.
constexpr double kAttackBackLine = -5.0;  // m: a ball behind this keeps the attackers back
constexpr double kForwardsBack = -6.0;    // m, players 9 and 10
constexpr double kOthersBack = -5.0;      // m
constexpr double kForwardsBehind = 1.0;   // m behind the ball, players 9 and 10
constexpr double kForwardsAside = 1.5;    // m beside the ball
constexpr double kWingFrom = 7.0;         // m: beyond this |y| the wing narrows
constexpr double kWingNarrowing = 3.0;
constexpr double kWingOut = 9.0;  // m

// Half back.
constexpr double kInnerHalfBackScale = 1.875;
constexpr double kHalfBackScale = 2.72;
constexpr double kHalfBackWingFrom = 8.0;  // m
constexpr double kHalfBackWingScale = 0.5;
constexpr double kHalfBackWingOut = 9.0;  // m
constexpr double kHalfBackAside = 1.6;    // m

// Defence and the goal line.
constexpr double kDefenceBackLine = -5.0;  // m
constexpr double kOuterDefenceScale = 3.0;
constexpr double kDefenceScale = 7.5;
constexpr double kOuterDefenceX = -11.6;   // m
constexpr double kDefenceX = -13.6;        // m
constexpr double kOuterGoalLineX = -14.6;  // m, with the ball at the own goal line
constexpr double kGoalLineX = -14.8;       // m
constexpr float kNearestStart = 9999.0f;   // m

Vector onGround(double x, double y) { return Vector(static_cast<float>(x), static_cast<float>(y), 0.0f); }

bool isForward(int unum) { return unum == 9 || unum == 10; }
bool isInnerHalfBack(int unum) { return unum == 7 || unum == 8; }
bool isOuterDefender(int unum) { return unum == 4 || unum == 5; }

}  // namespace

Vector attackSpot(int unum, const Vector& ball) {
    const double bx = ball.x;
    const double by = ball.y;
    double x = 0;
    if (bx <= kAttackBackLine)
        x = isForward(unum) ? kForwardsBack : kOthersBack;
    else
        x = isForward(unum) ? bx - kForwardsBehind : bx;
    double y = by;
    if (unum == 9)
        y = by <= kWingFrom ? by + kForwardsAside : (by - kWingFrom) / kWingNarrowing + kWingOut;
    else if (unum == 10)
        y = by >= -kWingFrom ? by - kForwardsAside : (by + kWingFrom) / kWingNarrowing - kWingOut;
    return onGround(x, y);
}

Vector halfBackSpot(int unum, const Vector& ball) {
    const double bx = ball.x;
    const double by = ball.y;
    const double x0 =
        (bx - kOwnGoalX) / (isInnerHalfBack(unum) ? kInnerHalfBackScale : kHalfBackScale) + kOwnGoalX;
    double y = by;
    if (unum == 7)
        y = by > kHalfBackWingFrom ? (by - kHalfBackWingFrom) * kHalfBackWingScale + kHalfBackWingOut
                                   : by + kHalfBackAside;
    else if (unum == 8)
        y = by < -kHalfBackWingFrom ? (by + kHalfBackWingFrom) * kHalfBackWingScale - kHalfBackWingOut
                                    : by - kHalfBackAside;
    return onGround(bx > 0 ? -x0 : x0, y);
}

Vector defenceSpot(int unum, const Vector& ball, float selfY) {
    const double bx = ball.x;
    double x = 0;
    if (bx < kDefenceBackLine)
        x = (bx - kOwnGoalX) / (isOuterDefender(unum) ? kOuterDefenceScale : kDefenceScale) + kOwnGoalX;
    else
        x = isOuterDefender(unum) ? kOuterDefenceX : kDefenceX;
    return onGround(x, selfY);
}

Vector goalLineSpot(int unum, const Vector& ball, float selfY, const std::array<Vector, 11>& team) {
    const double bx = ball.x;
    const double x = isOuterDefender(unum) ? (bx - kOwnGoalX) / kOuterDefenceScale + kOuterGoalLineX
                                           : (bx - kOwnGoalX) / kDefenceScale + kGoalLineX;
    float nearest = kNearestStart;
    float d = 0.0f;
    for (const Vector& p : team) {
        const float off = std::fabs(p.y - ball.y);
        if (off < nearest) {
            nearest = off;
            d = ball.y - p.y;
        }
    }
    return onGround(x, static_cast<double>(selfY) + d);
}

}  // namespace support
