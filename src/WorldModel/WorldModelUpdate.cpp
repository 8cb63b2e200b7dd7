// One update of the world model per server message, the placing of the
// landmark flags, fall detection, the angle to a field point and the frame
// changes of everything seen in a cycle.

#include <array>
#include <cmath>
#include <limits>

#include "Mathematics/Degree.h"
#include "Mathematics/Matrix.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

// The filtered accelerometer reads gravity along the axis that points up; past
// this value that axis is taken as the one the robot lies along.
constexpr float kFallAcceleration = 8.0f;  // m/s^2
// A torso tilted farther than 60 degrees from upright (the cosine of that tilt) lies, whatever
// the axes say: gravity spread over two axes, or a torso past the horizontal, passes 8 on none.
constexpr float kLyingTiltCosine = 0.5f;

bool seenAt(const Object& object, float gameTime) { return object.getLastTimeSeen() == gameTime; }

// A sighting counts as this cycle's when its time equals the game time. The
// game clock stands still before kick-off, so a sighting from an earlier
// message would still carry the current game time: a flag seen before the beam
// would keep being localised from where the robot stood then, and a seen
// player's parts would be rotated once more. Before a new message is read,
// every sighting stamped with the current game time is moved back by the
// smallest step a float allows: it stays "just seen" for every reader that
// measures its age, and only what this message reports counts as seen in it.
void ageLastSightings(WorldModel& wm) {
    const float now = wm.gameTime;
    const float justBefore = std::nextafter(now, -std::numeric_limits<float>::infinity());
    const auto age = [&](float& seen) {
        if (seen == now)
            seen = justBefore;
    };
    for (Flag& flag : wm.flag)
        age(flag.LastTimeSeen);
    age(wm.ball->LastTimeSeen);
    for (auto& row : wm.player) {
        for (Player& p : row) {
            age(p.LastTimeSeen);
            age(p.leftLowerArmLastTimeSeen);
            age(p.rightLowerArmLastTimeSeen);
            age(p.leftFootLastTimeSeen);
            age(p.rightFootLastTimeSeen);
            age(p.headLastTimeSeen);
        }
    }
}

bool resetsOrientation(PlayMode mode) {
    return mode == PM_BEFORE_KICK_OFF || mode == PM_GOAL_LEFT || mode == PM_GOAL_RIGHT;
}

}  // namespace

bool WorldModel::update(std::string_view message) {
    ageLastSightings(*this);
    parse(message);
    // Before kick-off and after a goal the robot stands where it was beamed.
    // Entering such a mode it takes itself to face the opponents' goal, as the
    // beam turns it, until vision tells better; within it the torso counts as
    // upright, and the heading carries on from the last update.
    if (resetsOrientation(playMode)) {
        if (resetsOrientation(previousPlayMode))
            mySelf->resetKeepingHeading();
        else
            mySelf->reset();
        fall = FALL_NONE;
    }
    previousPlayMode = playMode;
    mySelf->preProc();
    if (!setFlagCheck)
        setFlags();
    if (visionThisCycle)
        localize();
    return true;
}

void WorldModel::setFlags() {
    // The configured coordinates are those a team on the left sees; which side
    // we are on is known only once the server has confirmed our number and team.
    if (!isInit || (ourSide != SIDE_LEFT && ourSide != SIDE_RIGHT))
        return;
    const bool mirrored = ourSide == SIDE_RIGHT;
    ConfigGroup& positions = config["WorldModel"]["FlagPosition"];
    for (const bool isField : {true, false}) {
        for (const bool isRight : {false, true}) {
            for (const int number : {0, 1}) {
                const char key[] = {'f', isField ? '1' : '0', isRight ? '1' : '0', number == 1 ? '1' : '0',
                                    '\0'};
                const ConfigValue& value = positions[key];
                float x = value[0].asFloat();
                float y = value[1].asFloat();
                const float z = value[2].asFloat();
                if (mirrored) {
                    x = -x;
                    y = -y;
                }
                flag[getFlagNumber(isField, isRight, number)].setRealPosition(Vector(x, y, z));
            }
        }
    }
    setFlagCheck = true;
}

bool WorldModel::isFall() {
    fall = FALL_NONE;
    const Vector& a = mySelf->getAccellerator();
    if (a.getZ() > kFallAcceleration)
        return false;
    if (a.getX() < -kFallAcceleration) {
        fall = FALL_RIGHT;
        return true;
    }
    if (a.getX() > kFallAcceleration) {
        fall = FALL_LEFT;
        return true;
    }
    if (a.getY() > kFallAcceleration) {
        fall = FALL_BACK;
        return true;
    }
    if (a.getY() < -kFallAcceleration) {
        fall = FALL_FRONT;
        return true;
    }
    // Head down on its spread feet after a centre dive, the torso about 138 degrees from upright,
    // the reading is about (0, -7.0, -6.8). Such a torso lies towards the axis that carries more of
    // gravity.
    if (a.getZ() < kLyingTiltCosine * static_cast<float>(a.getLength())) {
        if (std::fabs(a.getX()) > std::fabs(a.getY()))
            fall = a.getX() < 0 ? FALL_RIGHT : FALL_LEFT;
        else
            fall = a.getY() > 0 ? FALL_BACK : FALL_FRONT;
        return true;
    }
    return false;
}

double WorldModel::getAngleTo(Vector vec) {
    // The heading is the torso's x axis in the field-aligned frame: the first
    // column of the gyroscope orientation.
    Matrix<4, 4> firstColumn;
    firstColumn(0, 0) = 1;
    const std::array<double, 4> heading = productColumn(mySelf->getGyroRotation(), firstColumn, 0);
    const Vector h(static_cast<float>(heading[0]), static_cast<float>(heading[1]),
                   static_cast<float>(heading[2]));
    const Vector d = vec - getAgentPosition();
    return -Degree::normalizeAngle(static_cast<float>(h.getSlope() - d.getSlope()));
}

void WorldModel::setBodyAllObjects() {
    const Matrix<4, 4>& neck = mySelf->getNeckRotation();
    const Matrix<4, 4>& gyro = mySelf->getGyroRotation();
    for (Flag& f : flag) {
        if (seenAt(f, gameTime))
            f.calculateBodyPosition(neck);
    }
    for (FieldLine& line : fieldLine) {
        line.calculateBody(neck);
        line.calculateRelative(gyro);
    }
    if (seenAt(*ball, gameTime))
        ball->calculateBodyPosition(neck);
    for (int i = 0; i < teamSize; ++i) {
        for (auto& row : player) {
            if (seenAt(row[i], gameTime))
                row[i].calculateBodyPosition(neck, gameTime);
        }
    }
}

void WorldModel::setRelativeAllObjects() {
    const Matrix<4, 4>& body = mySelf->getBodyRotation();
    if (seenAt(*ball, gameTime))
        ball->calculateRelativePosition(body);
    for (int i = 0; i < teamSize; ++i) {
        for (auto& row : player) {
            if (seenAt(row[i], gameTime))
                row[i].calculateRelativePosition(body, gameTime);
        }
    }
}

void WorldModel::setGlobalAllObjects() {
    const Vector agent = mySelf->getGlobalPosition();
    if (seenAt(*ball, gameTime))
        ball->calculateGlobalPosition(agent);
    for (int i = 0; i < teamSize; ++i) {
        for (auto& row : player) {
            if (seenAt(row[i], gameTime))
                row[i].calculateGlobalPosition(agent, gameTime);
        }
    }
}
