#include "WorldModel/FastIC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr int lastStep = 35;  // steps 0 to 35 are evaluated

// The box the ball is stepped in; it reaches less far towards the own goal than towards the
// opponents' one.
constexpr float fieldFrontX = 14.5f;   // m
constexpr float fieldBackX = -14.0f;   // m
constexpr double touchLineY = 9.9;     // m, either side
constexpr double ownGoalMouthY = 1.2;  // m, either side of the own goal's centre

constexpr float facingProbe = 3.0f;           // m ahead of a player, in the direction it faces
constexpr float lyingHeadHeight = 0.5f;       // m: a head below this lies on the ground
constexpr float staleSightingSeconds = 5.0f;  // s: a head seen this long ago no longer counts

// What one step buys: a metre for an opponent, 0.9 m (in single precision) for the own team,
// after the turn (degrees per step) and getting up (steps) are paid for.
constexpr float ownTurnPerStep = 60.0f;  // degrees
constexpr float oppTurnPerStep = 50.0f;  // degrees
constexpr double ownGetUpSteps = 12.0;
constexpr double oppGetUpSteps = 3.0;
constexpr double ownStepLength = 0.8999999761581421;  // m
constexpr double oppStepLength = 1.0;                 // m

constexpr float nearestSearchStart = 9999.0f;  // m

const Vector opponentGoal(15.0f, 0.0f, 0.0f);  // m, centre of the goal the own team attacks

// The orientation the agent gives itself from its angle to the opponents' goal (degrees, positive
// to the left); these bands are not the ones a seen player's arms give.
Orientation facingFromGoalAngle(float a) {
    if (-1.0f < a && a < 91.0f)
        return NORTH;
    if (91.0f <= a && a < 181.0f)
        return WEST;
    if (-91.0f <= a && a <= -1.0f)
        return SOUTH;
    return EAST;  // below -91, and NaN
}

Vector facingOffset(Orientation o) {
    switch (o) {
    case NORTH:
        return Vector(facingProbe, 0.0f, 0.0f);
    case EAST:
        return Vector(0.0f, facingProbe, 0.0f);
    case WEST:
        return Vector(-facingProbe, 0.0f, 0.0f);
    case SOUTH:
        return Vector(0.0f, -facingProbe, 0.0f);
    default:
        return Vector();
    }
}

void stepBall(Vector& ball, Vector& velocity, double decay) {
    ball = ball + velocity;
    velocity = velocity * decay;
}

bool isTableIndex(int side, int number) { return (side == 0 || side == 1) && number >= 1 && number <= 11; }

// The same bits in every component: such points give the same distance and direction.
bool samePoint(const Vector& a, const Vector& b) { return std::memcmp(&a, &b, sizeof(Vector)) == 0; }

// The record a calculator's "nobody" stands for.
const Player& nobody() {
    static const Player none;
    return none;
}

}  // namespace

void FastBall::setFastBall(const Vector& pos, const Vector& vel, double decay) {
    ballPos = pos;
    ballVel = vel;
    ballDecay = decay;
}

FastPlayer::FastPlayer() : human(&nobody()) {}

FastPlayer::FastPlayer(const Player& p)
    : human(&p), playerPos(p.getCalculatedPosition()), playerVel(p.getVelocity()) {}

FastPlayerList::FastPlayerList(const FastPlayerList& other) : count(other.count), position(other.position) {
    std::uninitialized_copy(other.begin(), other.end(), roomAt(0));
}

FastPlayerList& FastPlayerList::operator=(const FastPlayerList& other) {
    if (this != &other) {
        std::uninitialized_copy(other.begin(), other.end(), roomAt(0));
        count = other.count;
        position = other.position;
    }
    return *this;
}

int FastPlayerList::tableSlot(const Player& p) {
    const int side = p.getTeamSide();
    const int number = p.getPlayerNumber();
    return isTableIndex(side, number) ? side * 11 + number - 1 : -1;
}

FastPlayer* FastPlayerList::put(const Player& human) {
    const int slot = tableSlot(human);
    if (slot >= 0 && position[static_cast<std::size_t>(slot)] != notListed) {
        FastPlayer& listed = begin()[position[static_cast<std::size_t>(slot)]];
        listed = FastPlayer(human);
        return &listed;
    }
    if (count == capacity)
        return nullptr;
    if (slot >= 0)
        position[static_cast<std::size_t>(slot)] = static_cast<std::int8_t>(count);
    return std::construct_at(roomAt(count++), human);
}

void FastPlayerList::eraseNumber(int n) {
    FastPlayer* kept =
        std::remove_if(begin(), end(), [n](const FastPlayer& p) { return p.human->getPlayerNumber() == n; });
    count = static_cast<std::size_t>(kept - begin());
    reindex();
}

void FastPlayerList::reindex() {
    position.fill(notListed);
    for (std::size_t i = 0; i < count; ++i) {
        const int slot = tableSlot(*begin()[i].human);
        if (slot >= 0)
            position[static_cast<std::size_t>(slot)] = static_cast<std::int8_t>(i);
    }
}

FastIC::FastIC(WorldModel* WM) : WM(WM), ourSide(WM->mySelf->getTeamSide() != SIDE_LEFT) {}

void FastIC::setTarget(const Vector& ballPos, const Vector& ballVel, double decay) {
    fastBall.setFastBall(ballPos, ballVel, decay);
}

void FastIC::setPlayers() {
    runnersBuilt = false;
    const int own = ourSide ? 1 : 0;
    for (const Player& opponent : WM->player[own ^ 1])
        fastPlayers.put(opponent);
    for (const Player& mate : WM->player[own]) {
        if (mate.getPlayerNumber() == 1)
            continue;
        FastPlayer* entry = fastPlayers.put(mate);
        if (entry != nullptr && isMe(mate))
            entry->playerPos = myPosition();
    }
}

void FastIC::erasePlayer(int n) {
    fastPlayers.eraseNumber(n);
    runnersBuilt = false;
}

void FastIC::refresh() {
    fastestOpponent = FastPlayer();
    fastestTeammate = FastPlayer();
    for (FastPlayer& p : fastPlayers) {
        p.playerPos = isMe(*p.human) ? myPosition() : p.human->getCalculatedPosition();
        p.playerVel = p.human->getVelocity();
        p.reachPoint = Vector(FastPlayer::noReachPoint, FastPlayer::noReachPoint, FastPlayer::noReachPoint);
        p.reachCycle = FastPlayer::noReachCycle;
        p.calculated = false;
    }
}

void FastIC::calculate() {
    isOut = false;
    isAlive = false;
    isInGoal = false;
    fastestOpponentIsAlive = false;
    fastestTeammateIsAlive = false;
    mySelfIsAlive = false;

    Vector ball = fastBall.ballPos;
    Vector velocity = fastBall.ballVel;
    if (amIGoalie)
        stepBall(ball, velocity, fastBall.ballDecay);

    if (!runnersBuilt) {
        const Orientation myFacing =
            facingFromGoalAngle(Degree::normalizeAngle(static_cast<float>(WM->getAngleTo(opponentGoal))));
        for (std::size_t i = 0; i < fastPlayers.size(); ++i)
            runners[i] = runnerOf(fastPlayers[i], myFacing);
        runnersBuilt = true;
    } else {
        for (std::size_t i = 0; i < fastPlayers.size(); ++i) {
            runners[i].measured = false;
            runners[i].turned = false;
        }
    }

    for (int cycle = 0;;) {
        if (ball.x > fieldFrontX || ball.x < fieldBackX || ball.y > touchLineY || ball.y < -touchLineY) {
            isOut = true;
            settleOutOfField(ball, cycle);
            return;
        }
        for (std::size_t i = 0; i < fastPlayers.size(); ++i)
            evaluate(fastPlayers[i], runners[i], ball, cycle);
        stepBall(ball, velocity, fastBall.ballDecay);
        ++cycle;
        if (cycle > lastStep || (mySelfIsAlive && fastestTeammateIsAlive && fastestOpponentIsAlive))
            break;
    }
    settleInField();
}

bool FastIC::isMe(const Player& p) const {
    return p.getPlayerNumber() == WM->mySelf->getAgentNum() &&
           p.getTeamSide() == (ourSide ? SIDE_RIGHT : SIDE_LEFT);
}

bool FastIC::isRecent(const Player& p) const {
    // A player never seen stands at the origin with all its times at their start values.
    return p.getLastTimeSeen() != Object::neverSeenTime &&
           WM->gameTime - p.headLastTimeSeen < staleSightingSeconds;
}

Vector FastIC::myPosition() const { return WM->getAgentPosition(); }

FastIC::Runner FastIC::runnerOf(const FastPlayer& p, Orientation myFacing) const {
    const Player& human = *p.human;
    Runner r{};
    r.me = isMe(human);
    // Read from the world model's table as it stands when the calculation starts.
    const int side = human.getTeamSide();
    const int number = human.getPlayerNumber();
    Orientation facing = UNKNOWN;
    if (r.me)
        facing = myFacing;
    else if (isTableIndex(side, number))
        facing = WM->player[side][number - 1].getBodyDirection(WM->gameTime);
    r.takesPart = r.me || (facing != UNKNOWN && isRecent(human));
    if (!r.takesPart)
        return r;
    r.own = human.getTeamSide() == (ourSide ? SIDE_RIGHT : SIDE_LEFT);
    const bool lying = human.headPosition.z < lyingHeadHeight;
    r.getUp = lying ? (r.own ? ownGetUpSteps : oppGetUpSteps) : 0.0;
    r.stepLength = r.own ? ownStepLength : oppStepLength;
    r.turnPerStep = r.own ? ownTurnPerStep : oppTurnPerStep;
    r.position = r.me ? myPosition() : human.getCalculatedPosition();
    const Vector facingPoint = r.position + facingOffset(facing);
    // Half of the facing direction only, not half of the difference.
    r.halfFacing = 0.5f * (facingPoint - r.position).getDir();
    return r;
}

void FastIC::evaluate(FastPlayer& p, Runner& runner, const Vector& ball, int cycle) {
    if (p.calculated || !runner.takesPart)
        return;
    const bool me = runner.me;
    const bool own = runner.own;

    if (!runner.measured || !samePoint(runner.measuredFrom, p.playerPos) ||
        !samePoint(runner.measuredBall, ball)) {
        runner.measured = true;
        runner.measuredFrom = p.playerPos;
        runner.measuredBall = ball;
        runner.distance = p.playerPos.getDistanceTo(ball);
    }
    // The turn only ever lowers the budget: a player further away than the whole budget of this
    // step cannot reach, whatever its turn, so the turn is worked out only for the others.
    const float distance = runner.distance;
    bool reached = false;
    double budget = 0.0;
    if (!(distance > std::max(0.0, cycle - runner.getUp) * runner.stepLength)) {
        if (!runner.turned || !samePoint(runner.turnedBall, ball)) {
            runner.turned = true;
            runner.turnedBall = ball;
            runner.ballDirection = (ball - runner.position).getDir();
        }
        const float turn = std::fabs(runner.ballDirection - runner.halfFacing);
        const float turnSteps = turn / runner.turnPerStep;
        budget = cycle - static_cast<double>(turnSteps) - runner.getUp;
        double reach = 0.0;
        if (budget < 0.0)
            budget = 0.0;
        else
            reach = budget * runner.stepLength;
        reached = distance <= reach;
    }

    if (reached) {
        p.calculated = true;
        isAlive = true;
        FastPlayer* slot = nullptr;
        if (!mySelfIsAlive && me) {
            slot = &mySelf;
            mySelfIsAlive = true;
        } else if (!fastestTeammateIsAlive && own && !me) {
            slot = &fastestTeammate;
            fastestTeammateIsAlive = true;
        } else if (!fastestOpponentIsAlive && !own) {
            slot = &fastestOpponent;
            fastestOpponentIsAlive = true;
        }
        if (slot != nullptr) {
            *slot = p;
            slot->reachPoint = ball;
            slot->reachCycle = static_cast<int>(budget);
        }
    }
    p.playerPos = p.playerPos + p.playerVel;
}

void FastIC::settleInField() {
    if (fastestTeammateIsAlive && mySelfIsAlive && mySelf.reachCycle + 1 < fastestTeammate.reachCycle)
        fastestTeammate = mySelf;
    if (!fastestTeammateIsAlive && mySelfIsAlive) {
        fastestTeammate = mySelf;
        fastestTeammateIsAlive = true;
    }
    if (!isAlive)
        return;

    // A tie, or a lead of one step, goes to the opponent.
    chooseFastest(fastestTeammateIsAlive && fastestOpponentIsAlive &&
                  fastestTeammate.reachCycle < fastestOpponent.reachCycle - 1);
}

void FastIC::chooseFastest(bool teammateWinsBoth) {
    if (fastestTeammateIsAlive && fastestOpponentIsAlive)
        fastest = teammateWinsBoth ? fastestTeammate : fastestOpponent;
    else if (fastestTeammateIsAlive)
        fastest = fastestTeammate;
    else if (fastestOpponentIsAlive)
        fastest = fastestOpponent;
    else
        fastest = FastPlayer();
}

void FastIC::settleOutOfField(const Vector& ball, int cycle) {
    const int own = ourSide ? 1 : 0;
    const int myNumber = WM->mySelf->getAgentNum();

    // The player of a row standing nearest to the ball where it left the field; the lowest
    // number wins a tie. Players not seen lately take no part; the agent stands at its global
    // position.
    const auto settleNearest = [&](int side, FastPlayer& result, bool& alive) {
        const Player* nearest = nullptr;
        bool nearestIsMe = false;
        float best = nearestSearchStart;
        for (int i = 0; i < 11; ++i) {
            const Player& candidate = WM->player[side][i];
            const bool me = side == own && i + 1 == myNumber;
            if (!me && !isRecent(candidate))
                continue;
            const float distance =
                (me ? myPosition() : candidate.getCalculatedPosition()).getDistanceTo(ball);
            if (distance < best) {
                best = distance;
                nearest = &candidate;
                nearestIsMe = me;
            }
        }
        if (nearest == nullptr)
            return;
        result = FastPlayer(*nearest);
        if (nearestIsMe)
            result.playerPos = myPosition();
        result.reachPoint = ball;
        result.reachCycle = cycle;
        alive = true;
    };
    if (!fastestOpponentIsAlive)
        settleNearest(own ^ 1, fastestOpponent, fastestOpponentIsAlive);
    if (!fastestTeammateIsAlive)
        settleNearest(own, fastestTeammate, fastestTeammateIsAlive);

    isAlive = true;
    // The nearer of the two to the ball, the teammate on a tie.
    chooseFastest(fastestTeammateIsAlive && fastestOpponentIsAlive &&
                  fastestTeammate.playerPos.getDistanceTo(ball) <=
                      fastestOpponent.playerPos.getDistanceTo(ball));

    isInGoal = ball.x < fieldBackX && -ownGoalMouthY < ball.y && ball.y < ownGoalMouthY;
}
