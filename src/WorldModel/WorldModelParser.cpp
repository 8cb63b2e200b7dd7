// Reading the server's perceptor messages into the world model. The text comes from the network:
// every reader works on views into it, checks every name and number, and stores a reading only
// when all of it was read. A reading that cannot be read leaves the previous values in place.

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "Utilities/Names.h"
#include "WorldModel/SExpression.h"
#include "WorldModel/WorldModel.h"

using sexpr::Cursor;
using sexpr::readFloat;
using sexpr::readFloats;
using sexpr::readInt;
using sexpr::singleAtom;

namespace {

using Triple = std::array<float, 3>;

// The gyroscope sends degrees per second; the model keeps degrees per 20 ms cycle.
constexpr float gyroCycleSeconds = 0.02f;  // s
// No robot turns anywhere near this fast; a larger rate is not a reading (summed up cycle after
// cycle it would overflow the turned angle).
constexpr float maxTurnRate = 1.0e5f;  // deg/s
// Low-pass filter of the accelerometer: weight of the previous value and of the new reading.
constexpr double accelKeepWeight = 0.9;
constexpr float accelReadingWeight = 0.1f;
// A filtered acceleration whose length leaves this band is not believed and reset to gravity.
constexpr double accelMinLength = 6.0;   // m/s^2
constexpr double accelMaxLength = 12.0;  // m/s^2
constexpr float gravity = 9.8f;          // m/s^2
// Nothing on the field is seen farther away than this. A larger distance is not a sighting: from
// it the frame changes would carry the agent and what it sees beyond any float.
constexpr float maxSightingDistance = 1000.0f;  // m
// The ball velocity is the displacement between two localised sightings over this divisor.
constexpr double ballVelocityDivisor = 0.94;
// Team message: "u", two digits of a uniform number, "rc", two digits of a reach cycle.
constexpr std::size_t heardUnumAt = 1;
constexpr std::size_t heardReachMarkAt = 3;
constexpr std::size_t heardReachAt = 5;

constexpr int firstUniformNumber = 1;
constexpr int lastUniformNumber = WorldModel::teamSize;

bool isUniformNumber(int n) { return n >= firstUniformNumber && n <= lastUniformNumber; }

Vector spherical(const Triple& polar) { return Vector(polar[0], polar[1], polar[2], SPHERICAL); }

Vector cartesian(const Triple& v) { return Vector(v[0], v[1], v[2]); }

bool isSighting(const Triple& polar) { return std::fabs(polar[0]) <= maxSightingDistance; }

// A cursor inside an expression, past its name.
Cursor contentOf(std::string_view expression) {
    Cursor cursor(expression);
    cursor.enterList();
    cursor.atom();
    return cursor;
}

// Calls read(cursor) inside each sub-list of the current list, cursor past the sub-list's name,
// and leaves the sub-list afterwards whatever read took of it. Atoms between the lists are passed
// over.
template <typename Read>
void forEachList(Cursor& cursor, Read read) {
    while (!cursor.atEnd()) {
        if (cursor.enterList()) {
            const std::string_view name = cursor.atom();
            read(name, cursor);
            cursor.leaveList();
        } else {
            cursor.skipItem();
        }
    }
}

// The three numbers of the first "(name x y z)" list of the current list, if they read. The cursor
// stays in the current list, past that first list (its caller leaves the current list).
bool readNamedTriple(Cursor& cursor, std::string_view name, Triple& values) {
    // The server's layout, " (name x y z)" first, is read straight through.
    Cursor layout = cursor;
    Triple read{};
    if (layout.literal(" (") && layout.literal(name) && layout.literal(" ") && layout.number(read[0]) &&
        layout.number(read[1]) && layout.number(read[2]) && layout.literal(")")) {
        values = read;
        cursor = layout;
        return true;
    }
    while (!cursor.atEnd()) {
        if (!cursor.enterList()) {
            cursor.skipItem();
            continue;
        }
        const bool named = cursor.atom() == name;
        const bool read = named && readFloats(cursor, values);
        cursor.leaveList();
        if (named)
            return read;
    }
    return false;
}

// The camera-frame position of the first "(pol D H V)" of the current list, if it is a sighting.
bool readSighting(Cursor& cursor, Vector& camera) {
    Triple polar{};
    if (!readNamedTriple(cursor, "pol", polar) || !isSighting(polar))
        return false;
    camera = spherical(polar);
    return true;
}

// Index in the flag table of a corner flag or goal post name; F1L, F2L, F1R, F2R are 0 to 3,
// G1L, G2L, G1R, G2R 4 to 7.
std::optional<int> flagIndex(std::string_view name) {
    if (name.size() != 3)
        return std::nullopt;
    const char kind = name[0];
    const char number = name[1];
    const char side = name[2];
    if ((kind != 'F' && kind != 'G') || (number != '1' && number != '2') || (side != 'L' && side != 'R'))
        return std::nullopt;
    return (kind == 'G' ? 4 : 0) + (number == '2' ? 1 : 0) + (side == 'R' ? 2 : 0);
}

// A joint perceptor name: hj1-2, laj1-4, raj1-4, llj1-7, rlj1-7.
struct JointName {
    bool isHead = false;
    bool isArm = false;
    bool right = false;
    int number = 0;
};

std::optional<JointName> jointFromName(std::string_view name) {
    const auto digit = [](char c, int last) -> int { return (c >= '1' && c <= '0' + last) ? c - '0' : 0; };
    if (name.size() == 3 && name[0] == 'h' && name[1] == 'j') {
        if (const int n = digit(name[2], 2))
            return JointName{true, false, false, n};
        return std::nullopt;
    }
    if (name.size() != 4 || name[2] != 'j' || (name[0] != 'l' && name[0] != 'r') ||
        (name[1] != 'a' && name[1] != 'l'))
        return std::nullopt;
    const bool isArm = name[1] == 'a';
    if (const int n = digit(name[3], isArm ? 4 : 7))
        return JointName{false, isArm, name[0] == 'r', n};
    return std::nullopt;
}

bool twoDigits(std::string_view text, std::size_t at, int& value) {
    if (text.size() < at + 2)
        return false;
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return false;
    value = 10 * (a - '0') + (b - '0');
    return true;
}

}  // namespace

// The state of one player entry of the vision: nothing is stored for it before its own team and
// number have been read.
struct WorldModel::SeenPlayer {
    int row = -1;         // team row, once the team is read
    int number = 0;       // uniform number, once read
    bool placed = false;  // the player's own position has been taken from its first part
};

bool WorldModel::parse(std::string_view message) {
    fieldLine.clear();
    visionThisCycle = false;

    // Top-level expressions follow each other with nothing in between; anything else ends the
    // message, and so does an expression cut off before its closing parenthesis. In a message
    // with no more '(' than ')' every expression the walk reaches is closed, so each is read in
    // the one pass that also finds its end; otherwise each is first looked for its end.
    const bool allClose = sexpr::openLists(message) <= 0;
    std::size_t p = 0;
    while (p + 1 < message.size()) {
        if (message[p] != '(')
            break;
        if (!allClose && sexpr::findClose(message, p) == std::string_view::npos)
            break;
        Cursor cursor(message.substr(p));
        cursor.enterList();
        const std::string_view name = cursor.atom();
        readPerceptor(name, cursor);
        cursor.leaveList();
        p += cursor.offset();
    }
    return isNewCommand;
}

void WorldModel::readPerceptor(std::string_view name, Cursor& content) {
    if (name == "time") {
        updateTime(content);
    } else if (name == "GS") {
        updateGameState(content);
    } else if (name == "GYR") {
        updateGYR(content);
    } else if (name == "ACC") {
        updateACC(content);
    } else if (name == "FRP") {
        updateFRP(content);
    } else if (name == "HJ") {
        updateJoint(content);
    } else if (name == "See") {
        updateVision(content);
        visionThisCycle = true;
    } else if (name == "hear") {
        updateHear(content);
    }
    // Any other perceptor is skipped: newer servers send more of them.
}

bool WorldModel::updateTime(Cursor&) {
    // The game time comes from the game state; the simulation time is not kept.
    return true;
}

// Each perceptor's reader on a whole expression such as "(GS (t 0.00))", as the parse reads it.
bool WorldModel::updateTime(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    return updateTime(cursor);
}

void WorldModel::updateGameState(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    updateGameState(cursor);
}

void WorldModel::updateGYR(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    updateGYR(cursor);
}

void WorldModel::updateACC(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    updateACC(cursor);
}

void WorldModel::updateFRP(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    updateFRP(cursor);
}

void WorldModel::updateJoint(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    updateJoint(cursor);
}

void WorldModel::updateVision(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    updateVision(cursor);
}

bool WorldModel::updateHear(std::string_view expression) {
    Cursor cursor = contentOf(expression);
    return updateHear(cursor);
}

void WorldModel::updateGameState(Cursor& cursor) {
    forEachList(cursor, [&](std::string_view key, Cursor& entry) {
        const std::string_view value = singleAtom(entry);
        int n = 0;
        float t = 0.0f;
        if (key == "unum") {
            if (readInt(value, n) && isUniformNumber(n)) {
                mySelf->setPlayerNumber(n);
                isInit = true;
            }
        } else if (key == "team") {
            const TeamSide side = value == "left" ? SIDE_LEFT : value == "right" ? SIDE_RIGHT : SIDE_ILLEGAL;
            if (side != SIDE_ILLEGAL) {
                ourSide = side;
                mySelf->setTeamSide(side);
            }
        } else if (key == "sl") {
            if (readInt(value, n))
                (ourSide == SIDE_LEFT ? ourGoals : oppGoals) = n;
        } else if (key == "sr") {
            if (readInt(value, n))
                (ourSide == SIDE_RIGHT ? ourGoals : oppGoals) = n;
        } else if (key == "pm") {
            if (!value.empty())
                playMode = getPlayModeFormStr(value);
        } else if (key == "t") {
            if (readFloat(value, t))
                gameTime = t;
        }
    });
}

void WorldModel::updateGYR(Cursor& cursor) {
    Triple rate{};
    const auto plausible = [](float r) { return std::fabs(r) <= maxTurnRate; };
    if (readNamedTriple(cursor, "rt", rate) && plausible(rate[0]) && plausible(rate[1]) && plausible(rate[2]))
        mySelf->setGyrVector(cartesian(rate) * static_cast<double>(gyroCycleSeconds));
}

void WorldModel::updateACC(Cursor& cursor) {
    Triple reading{};
    if (!readNamedTriple(cursor, "a", reading))
        return;
    Vector a = mySelf->getAccellerator() * accelKeepWeight +
               cartesian(reading) * static_cast<double>(accelReadingWeight);
    const double length = a.getLength();
    if (length > accelMaxLength || length < accelMinLength)
        a = Vector(0.0f, 0.0f, gravity);
    mySelf->setAccellerator(a);
}

void WorldModel::updateFRP(Cursor& cursor) {
    std::string_view foot;
    std::optional<Triple> center;
    std::optional<Triple> force;
    forEachList(cursor, [&](std::string_view key, Cursor& entry) {
        Triple values{};
        if (key == "n")
            foot = singleAtom(entry);
        else if (key == "c" && readFloats(entry, values))
            center = values;
        else if (key == "f" && readFloats(entry, values))
            force = values;
    });
    if (!center || !force)
        return;

    FRP reading;
    reading.setCenter(cartesian(*center));
    reading.setForce(cartesian(*force));
    reading.setLastTimeSensed(gameTime);
    if (foot == "lf")
        mySelf->setLeftFRP(reading);
    else if (foot == "rf")
        mySelf->setRightFRP(reading);
    else if (foot == "lf1")
        mySelf->setLeftToeFRP(reading);
    else if (foot == "rf1")
        mySelf->setRightToeFRP(reading);
}

void WorldModel::updateJoint(Cursor& cursor) {
    std::optional<JointName> joint;
    std::optional<float> angle;
    // The server writes every joint as "(HJ (n NAME) (ax ANGLE))": that layout is read straight
    // through, any other goes through the lists one by one.
    Cursor layout = cursor;
    float read = 0.0f;
    if (layout.literal(" (n ")) {
        const std::string_view name = layout.atom();
        if (layout.literal(") (ax ") && layout.number(read) && layout.literal(")") && layout.atEnd()) {
            joint = jointFromName(name);
            angle = read;
            cursor = layout;
        }
    }
    if (!angle) {
        forEachList(cursor, [&](std::string_view key, Cursor& entry) {
            float a = 0.0f;
            if (key == "n")
                joint = jointFromName(singleAtom(entry));
            else if (key == "ax" && entry.number(a) && entry.atEnd())
                angle = a;
        });
    }
    if (!joint || !angle)
        return;
    if (joint->isHead)
        updateHeadJoint(joint->number, *angle);
    else
        updateJoint(joint->right, joint->isArm, joint->number, *angle);
}

void WorldModel::updateJoint(bool jointSide, bool isArm, int jointNo, double JointValue) {
    const int side = jointSide ? 1 : 0;
    if (isArm)
        mySelf->setHandJoint(jointNo, side, static_cast<float>(JointValue));
    else
        mySelf->setLegJoint(jointNo, side, static_cast<float>(JointValue));
}

void WorldModel::updateHeadJoint(int jointNo, double JointValue) {
    mySelf->setHeadJoint(jointNo, static_cast<float>(JointValue));
}

void WorldModel::updateVision(Cursor& cursor) {
    playersLabelled = false;
    forEachList(cursor, [&](std::string_view name, Cursor& entry) { setVision(name, entry); });
}

void WorldModel::setVision(std::string_view name, Cursor& entry) {
    Vector camera;
    Triple values{};
    if (const auto index = flagIndex(name)) {
        if (readSighting(entry, camera))
            updateCameraFlag(camera, *index);
    } else if (name == "B") {
        if (readSighting(entry, camera)) {
            addCameraBall(camera);
            updateBallVelocity();
        }
    } else if (name == "L") {
        std::array<Triple, 2> ends{};
        // The server's layout, " (pol x y z) (pol x y z)" and nothing more, is read straight
        // through.
        Cursor layout = entry;
        if (layout.literal(" (pol ") && readFloats(layout, ends[0]) && layout.literal(") (pol ") &&
            readFloats(layout, ends[1]) && layout.literal(")") && layout.atEnd()) {
            entry = layout;
            if (isSighting(ends[0]) && isSighting(ends[1]))
                addCameraLine(spherical(ends[0]), spherical(ends[1]));
            return;
        }
        ends = {};
        std::size_t found = 0;
        bool readable = true;
        forEachList(entry, [&](std::string_view key, Cursor& end) {
            if (key == "pol" && found < ends.size()) {
                readable = readFloats(end, ends[found]) && isSighting(ends[found]) && readable;
                ++found;
            }
        });
        if (readable && found == ends.size())
            addCameraLine(spherical(ends[0]), spherical(ends[1]));
    } else if (name == "P") {
        // Players are filed by side: none can be placed before the own side is known.
        if (ourSide != SIDE_LEFT && ourSide != SIDE_RIGHT)
            return;
        // Nothing else writes the labels while the vision is read: once per vision is enough.
        if (!playersLabelled) {
            labelPlayers();
            playersLabelled = true;
        }
        SeenPlayer seen;
        forEachList(entry, [&](std::string_view key, Cursor& sub) { setPositions(key, sub, seen); });
    } else if (name == "ballpos") {
        if (readFloats(entry, values)) {
            ball->setServerBallPos(cartesian(values));
            updateBallVelocity();
        }
    } else if (name == "mypos") {
        if (readFloats(entry, values))
            mySelf->setServerMypos(cartesian(values));
    }
}

void WorldModel::updateCameraFlag(Vector position, int flagIndex) {
    if (flagIndex < 0 || flagIndex >= flagCount)
        return;
    flag[flagIndex].setCameraPosition(position);
    flag[flagIndex].setLastTimeSeen(gameTime);
}

void WorldModel::labelPlayers() {
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < teamSize; ++i) {
            player[side][i].setTeamSide(side == 0 ? SIDE_LEFT : SIDE_RIGHT);
            player[side][i].setPlayerNumber(i + 1);
        }
    }
}

void WorldModel::setPositions(std::string_view key, Cursor& sub, SeenPlayer& seen) {
    if (key == "team") {
        const std::string_view team = singleAtom(sub);
        if (team.empty())
            return;
        seen.row = team == teamName ? ourSide : 1 - ourSide;
        s = seen.row;
        return;
    }
    if (key == "id") {
        int n = 0;
        seen.number = readInt(singleAtom(sub), n) && isUniformNumber(n) ? n : 0;
        return;
    }

    if (seen.row < 0 || seen.number == 0)
        return;
    Player& who = player[seen.row][seen.number - 1];
    Vector* part = nullptr;
    float* partTime = nullptr;
    if (key == "head") {
        part = &who.headPosition;
        partTime = &who.headLastTimeSeen;
    } else if (key == "rlowerarm") {
        part = &who.rightLowerArmPosition;
        partTime = &who.rightLowerArmLastTimeSeen;
    } else if (key == "llowerarm") {
        part = &who.leftLowerArmPosition;
        partTime = &who.leftLowerArmLastTimeSeen;
    } else if (key == "rfoot") {
        part = &who.rightFootPosition;
        partTime = &who.rightFootLastTimeSeen;
    } else if (key == "lfoot") {
        part = &who.leftFootPosition;
        partTime = &who.leftFootLastTimeSeen;
    } else {
        return;
    }
    if (!readSighting(sub, *part))
        return;
    *partTime = gameTime;
    // The player stands where the first part its entry lists was seen.
    if (!seen.placed) {
        seen.placed = true;
        who.setCameraPosition(*part);
        who.setLastTimeSeen(gameTime);
    }
}

void WorldModel::setCameraPlayer(std::string_view tname, int id, std::string_view, double a1, double a2,
                                 double a3) {
    if (!isUniformNumber(id) || (ourSide != SIDE_LEFT && ourSide != SIDE_RIGHT))
        return;
    const int row = tname == teamName ? ourSide : 1 - ourSide;
    player[row][id - 1].setCameraPosition(Vector(a1, a2, a3, SPHERICAL));
    player[row][id - 1].setLastTimeSeen(gameTime);
}

bool WorldModel::addCameraBall(Vector position) {
    ball->setCameraPosition(position);
    ball->setLastTimeSeen(gameTime);
    return true;
}

bool WorldModel::addCameraLine(Vector first, Vector second) {
    FieldLine& line = fieldLine.emplace_back();
    line.FirstPoint.setCameraPosition(first);
    line.FirstPoint.setLastTimeSeen(gameTime);
    line.SecondPoint.setCameraPosition(second);
    line.SecondPoint.setLastTimeSeen(gameTime);
    return true;
}

void WorldModel::updateBallVelocity() {
    ball->setVelocity((ball->getGlobalPosition() - ball->getPreviousPosition()) / ballVelocityDivisor);
}

bool WorldModel::updateHear(Cursor& cursor) {
    heards.clear();
    // "(hear TEAM TIME DIRECTION MESSAGE)": DIRECTION is "self" for the agent's own message.
    std::array<std::string_view, 4> words;
    for (std::string_view& word : words) {
        word = cursor.atom();
        if (word.empty())
            return false;
    }
    if (!cursor.atEnd())
        return false;
    const std::string_view team = words[0];
    const std::string_view text = words[3];
    if (team != teamName)
        return false;
    int unum = 0;
    if (!twoDigits(text, heardUnumAt, unum) || !isUniformNumber(unum))
        return false;
    fastestTeammateUnum = unum;
    int reach = 0;
    if (text.size() > heardReachMarkAt + 1 && text[heardReachMarkAt] == 'r' &&
        text[heardReachMarkAt + 1] == 'c' && twoDigits(text, heardReachAt, reach))
        fastestReachCycle = reach;
    lastTimeHeard = gameTime;
    return false;
}
