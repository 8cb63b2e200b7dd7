#include "AdvancedAction/Block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "AdvancedAction/GoToPoint.h"
#include "Agent/Agent.h"
#include "Mathematics/Degree.h"
#include "Utilities/Config.h"
#include "WorldModel/FastIC.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kBallDecay = 0.06;  // the prediction's factor on the ball's velocity per step
const Vector kNoBlock(1000.0f, 1000.0f, 1000.0f);
constexpr float kNoBlockMatch = 0.1f;  // m: a block point this close to kNoBlock in x and y is none

// Aim point.
constexpr double kGoalLineX = -15.0;  // m
constexpr double kAimX = -14.5;       // m, the aim line in front of the goal
constexpr double kAimBehind = 2.5;    // m behind R in x for a wide reach point
constexpr double kAimScale = 0.5;     // m: k = kAimScale / (R.x + 15)
constexpr double kPostBand = 1.0;     // m: R.y beyond +-1 aims at the post's side, less 1
constexpr double kWideFar = 6.0;      // m: |R.y| from which R counts as wide in the far half
constexpr double kWideNear = 7.0;     // m: ... in the own half
constexpr double kMidfield = -10.0;   // m
constexpr double kDeep = -11.0;       // m

// First and second candidate.
constexpr double kAlong = 0.1;          // m or slope: closer counts as the same
constexpr double kHalfwayGap = 2.0;     // m
constexpr double kOnLine = 0.5;         // m: self this close to RT, ahead of R, blocks at R
constexpr double kWalkLineReach = 2.0;  // m
constexpr double kBoxMargin = 0.2;      // m
constexpr float kBehindChoice = 2.0f;   // m: C2 closer than this and not beyond C1 in x wins
constexpr float kBeyondChoice = 1.0f;   // m: ... beyond C1 in x

// Approach or commit.
constexpr float kCommitDistance = 0.5f;     // m
constexpr float kFacingBall = 10.0f;        // degrees, signed: every bearing to the right passes
constexpr int kCoolDown = 7;                // cycles
constexpr double kWalkAngleError = 10.0;    // degrees
constexpr double kWalkDistanceError = 0.5;  // m
constexpr int kReachRealBlock = 6;          // numbers up to it block only near the block point
constexpr int kHoldCoolDown = 6;            // doBlockCD of the cycle after a commit
constexpr int kHeldCoolDown = 5;            // realBlockExecute declines while doBlockCD is above it

// The designated blocker.
constexpr int kFirstBlocker = 2;
constexpr int kLastBlocker = 6;
constexpr float kBlockerBallX = -9.0f;  // m: only for a ball this deep

struct Point {
    double x;
    double y;
};

bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The point halfway between S and R on the perpendicular bisector, as the line y = m x + b.
double bisectorSlope(const Point& s, const Point& r) { return (s.x - r.x) / (r.y - s.y); }
double bisectorOffset(const Point& s, const Point& r, double m) {
    return ((s.y + r.y) - (s.x + r.x) * m) / 2;
}

Point aim(const Point& r) {
    const double k = kAimScale / (r.x - kGoalLineX);
    const auto banded = [&] {
        if (r.y < -kPostBand)
            return Point{kAimX, (r.y + kPostBand) * k};
        if (r.y <= kPostBand)
            return Point{kAimX, r.y * k};
        return Point{kAimX, (r.y - kPostBand) * k};
    };
    const Point behind{r.x - kAimBehind, r.y};
    if (r.x > 0)
        return std::fabs(r.y) >= kWideFar ? behind : banded();
    if (std::fabs(r.y) < kWideNear)
        return r.x > kMidfield ? banded() : Point{kAimX, r.y * k};
    return r.x <= kDeep ? Point{kAimX, r.y * k} : behind;
}

Point firstCandidate(const Point& r, const Point& t, const Point& s, const Vector& ball) {
    if (std::fabs(r.x - t.x) > kAlong) {
        const double mLine = (r.y - t.y) / (r.x - t.x);
        const double bLine = r.y - mLine * r.x;
        // Back to T when C1 leaves the stretch RT in y, or in x.
        const auto yTest = [&](Point c) { return !within(c.y, r.y, t.y) && t.x <= r.x ? t : c; };
        const auto xTest = [&](Point c) { return !within(c.x, r.x, t.x) && t.x <= r.x ? t : c; };
        if (std::fabs(r.y - s.y) <= kAlong) {
            if (std::fabs(t.x - s.x) > kHalfwayGap) {
                const double x = (s.x + r.x) / 2;
                return yTest(Point{x, mLine * x + bLine});
            }
            return yTest(r);
        }
        const double fromLine = std::fabs(s.y - mLine * s.x - bLine) / std::sqrt(mLine * mLine + 1);
        if (r.x > s.x && fromLine <= kOnLine)
            return r;
        const double mRPoint = bisectorSlope(s, r);
        const double bRPoint = bisectorOffset(s, r, mRPoint);
        // Nearly parallel lines (R behind T in x included): T.
        if (std::fabs(mLine - mRPoint) <= kAlong)
            return t;
        const double x = (bLine - bRPoint) / (mRPoint - mLine);
        return xTest(yTest(Point{x, mLine * x + bLine}));
    }
    // RT runs along y.
    if (std::fabs(r.y - s.y) > kAlong) {
        double y0 = r.y;
        if (std::fabs(s.x - t.x) > kAlong) {
            const double m = bisectorSlope(s, r);
            y0 = bisectorOffset(s, r, m) + m * t.x;
        }
        return within(y0, t.y, r.y) ? Point{t.x, y0} : t;
    }
    if (std::fabs(s.x - t.x) <= kAlong)
        return Point{ball.x, ball.y};
    return Point{t.x, r.y};
}

// Where the agent's own walking line meets RT, if it does.
std::optional<Point> secondCandidate(const Point& r, const Point& t, const Point& s, const Vector& velocity) {
    if (velocity.x == 0 && velocity.y == 0)
        return std::nullopt;
    const float walkAngle = std::atan(velocity.y / velocity.x);  // radians
    const double slope = std::tan(static_cast<double>(-walkAngle));
    std::optional<Point> c2;
    if (std::fabs(r.x - t.x) > kAlong) {
        const double mLine = (r.y - t.y) / (r.x - t.x);
        const double bLine = r.y - mLine * r.x;
        if (std::fabs(mLine - slope) <= kAlong) {
            const double fromLine = std::fabs(s.y - mLine * s.x - bLine) / std::sqrt(mLine * mLine + 1);
            if (r.x > s.x && fromLine <= kWalkLineReach)
                c2 = r;
        } else {
            const double bWalk = s.y - slope * s.x;
            const double x = (bWalk - bLine) / (mLine - slope);
            if (x > s.x)
                c2 = Point{x, mLine * x + bLine};
        }
    } else if (std::fabs(s.x - t.x) > kAlong && s.x <= t.x) {
        c2 = Point{t.x, s.y - slope * (t.x - s.x)};
    }
    if (c2 && c2->x != r.x) {
        const bool inBox =
            c2->x >= std::min(r.x, t.x) - kBoxMargin && c2->x <= std::max(r.x, t.x) + kBoxMargin &&
            c2->y >= std::min(r.y, t.y) - kBoxMargin && c2->y <= std::max(r.y, t.y) + kBoxMargin;
        if (!inBox)
            c2.reset();
    }
    return c2;
}

Vector onGround(const Point& p) { return Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f); }

}  // namespace

Block::Block() = default;

Vector Block::aimPoint(const Vector& reach) { return onGround(aim(Point{reach.x, reach.y})); }

Vector Block::blockPoint(const Vector& reach, double selfX, double selfY, const Vector& ball,
                         const Vector& selfVelocity) {
    const Point r{reach.x, reach.y};
    // At or behind the goal line the aim's scale has no meaning: block in front of the goal.
    if (r.x - kGoalLineX <= 0)
        return Vector(static_cast<float>(kAimX), reach.y, 0.0f);
    const Point t = aim(r);
    const Point s{selfX, selfY};
    const Vector c1 = onGround(firstCandidate(r, t, s, ball));
    const std::optional<Point> second = secondCandidate(r, t, s, selfVelocity);
    if (!second)
        return c1;
    const Vector c2 = onGround(*second);
    const float d = c1.getDistanceTo(c2);
    if ((d < kBehindChoice && c2.x <= c1.x) || (d < kBeyondChoice && c2.x >= c1.x))
        return c2;
    return c1;
}

void Block::inIt() {
    cyclesAfter = 6;
    firstLimit = 8.0;
    secondLimit = 9.0;
    const WorldModel& wm = *agent->WM;
    ballPos = wm.ball->getGlobalPosition();
    ballVel = wm.ball->getVelocity();
    selfPos = wm.mySelf->getGlobalPosition();
    unum = config["Agent"]["Public"]["UniformNumber"].asInt();
    selfX = selfPos.x;
    selfY = selfPos.y;
    ourSide = wm.mySelf->getTeamSide() != SIDE_LEFT;
}

void Block::resetVars() {}

bool Block::fastestOpponentReach(Vector& reach) {
    FastIC fc(agent->WM.get());
    fc.setPlayers();
    fc.setTarget(ballPos, ballVel, kBallDecay);
    fc.calculate();
    if (!fc.fastestOpponentIsAlive)
        return false;
    reach = fc.fastestOpponent.reachPoint;
    return true;
}

Vector Block::getBlockPos() {
    Vector reach;
    if (!fastestOpponentReach(reach))
        return kNoBlock;
    return blockPoint(reach, selfX, selfY, ballPos, agent->WM->mySelf->getVelocity());
}

namespace {

bool isNoBlock(const Vector& p) {
    return std::fabs(p.x - kNoBlock.x) <= kNoBlockMatch && std::fabs(p.y - kNoBlock.y) <= kNoBlockMatch;
}

}  // namespace

bool Block::approachOrCommit(const Vector& point) {
    WorldModel& wm = *agent->WM;
    const float ballBearing = Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(ballPos)));
    // On the ground, as every arrival: the own position carries the height the localisation gives it.
    if (selfPos.getDistanceOnGround(point) < kCommitDistance && ballBearing < kFacingBall) {
        blockCountDown = cyclesAfter;
        doBlockCD = kCoolDown;
    } else {
        agent->goToPoint->gtpDecide(point, ballPos, kWalkAngleError, kWalkDistanceError);
    }
    return true;
}

bool Block::realBlockExecute() {
    inIt();
    const Vector point = getBlockPos();
    if (isNoBlock(point))
        return false;
    if (unum <= kReachRealBlock) {
        if (doBlockCD > kHeldCoolDown)
            return false;
        // Within firstLimit and between the two limits the block goes the same way.
        if (point.getDistanceTo(selfPos) > secondLimit)
            return false;
    }
    return approachOrCommit(point);
}

bool Block::extraBlockExecute() {
    inIt();
    const Vector point = getBlockPos();
    if (isNoBlock(point))
        return false;
    if (blockCountDown >= 0 && doBlockCD == kHoldCoolDown)
        return approachOrCommit(point);

    // The designated blocker: of the numbers 2 to 6, the one nearest to where the opponent meets
    // the ball, the agent at its own place.
    Vector reach;
    if (!fastestOpponentReach(reach))
        return false;
    struct Entry {
        int number;
        float distance;
    };
    std::array<Entry, WorldModel::teamSize> row{};
    const auto& own = agent->WM->player[ourSide ? 1 : 0];
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int number = own[i].getPlayerNumber();
        const Vector place = number == unum ? selfPos : own[i].getCalculatedPosition();
        row[i] = Entry{number, place.getDistanceTo(reach)};
    }
    // Nearest first; equal distances keep the table order (an insertion sort: no buffer).
    for (std::size_t i = 1; i < row.size(); ++i)
        for (std::size_t j = i; j > 0 && row[j].distance < row[j - 1].distance; --j)
            std::swap(row[j], row[j - 1]);
    const auto blocker = std::find_if(row.begin(), row.end(), [](const Entry& e) {
        return e.number >= kFirstBlocker && e.number <= kLastBlocker;
    });
    if (blocker == row.end() || blocker->number != unum || ballPos.x > kBlockerBallX)
        return false;
    return approachOrCommit(point);
}
