/*
 * Stores the agent's joint angles and turns gyroscope and head readings into the rotations that
 * carry sightings. Each cycle preProc integrates the gyroscope into gyro and rebuilds neck from
 * the head joints; calculateBodyRotation then copies gyro into body, which localize reads. The
 * resets and turnAboutVertical leave body alone, so it keeps the old orientation until the next
 * copy.
 */
#include "WorldModel/Self.h"

#include <cmath>
#include <string>

#include "Utilities/Config.h"

namespace {

constexpr float headToNeckHeight = 0.065f;  // m
constexpr float neckToGyroHeight = 0.09f;   // m

// A value without a case, 0 included, gives ATTACK, whereas calculatePost falls back to DEFENCE.
Post postFromConfig(int value) {
    switch (value) {
    case 1:
        return HALF_BACK;
    case 2:
        return DEFENCE;
    case 3:
        return GOALIE;
    default:
        return ATTACK;
    }
}

bool inTable(int jointNo, int count) { return jointNo >= 1 && jointNo <= count; }
bool isSide(int jointSide) { return jointSide == 0 || jointSide == 1; }

}  // namespace

Self::Self() {
    static constexpr std::array<char, 2> sideLetter = {'l', 'r'};
    for (int side = 0; side < 2; ++side) {
        // Names count from 1, indices from 0: side 0 with j = 0 gives "lae1".
        for (int j = 0; j < armJointCount; ++j)
            handJoints[side][j].setName(std::string{sideLetter[side], 'a', 'e'} + std::to_string(j + 1));
        for (int j = 0; j < legJointCount; ++j)
            legJoints[side][j].setName(std::string{sideLetter[side], 'l', 'e'} + std::to_string(j + 1));
    }
    headJoints[0].setName("he1");
    headJoints[1].setName("he2");

    vision.identityMatrix();
    gyro.identityMatrix();
    neck.identityMatrix();
    body.identityMatrix();
    torsoTurn.identityMatrix();
    headToNeck.translate(0.0f, 0.0f, headToNeckHeight);
    neckToGyro.translate(0.0f, 0.0f, neckToGyroHeight);

    playerPost = config["Agent"]["Public"]["UniformNumber"].asInt();
    playerNumber = config["Agent"]["Public"]["UniformNumber"].asInt();
    // Uniform numbers start at 1 and the list at 0, so number 3 reads entry 2; playerNumber must
    // be set first.
    agentPost = postFromConfig(config["Agent"]["AgentPost"]["P"][playerNumber - 1].asInt());
}

Joint* Self::getHandJoint(int jointNo, int jointSide) {
    if (!inTable(jointNo, armJointCount) || !isSide(jointSide))
        return nullptr;
    return &handJoints[jointSide][jointNo - 1];
}

Joint* Self::getLegJoint(int jointNo, int jointSide) {
    if (!inTable(jointNo, legJointCount) || !isSide(jointSide))
        return nullptr;
    return &legJoints[jointSide][jointNo - 1];
}

Joint* Self::getHeadJoint(int jointNo) {
    if (!inTable(jointNo, headJointCount))
        return nullptr;
    return &headJoints[jointNo - 1];
}

void Self::setHandJoint(int jointNo, int jointSide, float angle) {
    if (Joint* joint = getHandJoint(jointNo, jointSide))
        joint->setAngle(angle);
}

void Self::setLegJoint(int jointNo, int jointSide, float angle) {
    if (Joint* joint = getLegJoint(jointNo, jointSide))
        joint->setAngle(angle);
}

void Self::setHeadJoint(int jointNo, float angle) {
    if (Joint* joint = getHeadJoint(jointNo))
        joint->setAngle(angle);
}

void Self::preProc() {
    calculateGyroRotation();
    calculateNeckRotation();
}

void Self::reset() {
    gyro.identityMatrix();
    vision.identityMatrix();
}

void Self::resetKeepingHeading() {
    // The first column of gyro is the torso's x axis in the field-aligned frame, read before
    // reset() overwrites it. With x = 0.3 and y = 0.4 the length is 0.5, giving cosine 0.6 and
    // sine 0.8.
    const double x = gyro.get(0, 0);
    const double y = gyro.get(1, 0);
    const double length = std::hypot(x, y);
    reset();
    // A zero length has no heading to divide out; gyro then stays the identity.
    if (std::isfinite(length) && length > 0)
        turnAboutVertical(x / length, y / length);
}

void Self::turnAboutVertical(double cosine, double sine) {
    Matrix<4, 4> turn;
    turn.identityMatrix();
    turn(0, 0) = cosine;
    turn(0, 1) = -sine;
    turn(1, 0) = sine;
    turn(1, 1) = cosine;
    // Multiplying on the left turns about the field's vertical; on the right it would turn about
    // the torso's own z axis.
    gyro = turn * gyro;
}

// Adds one cycle's turn to gyro, so a second call on the same reading counts it twice.
bool Self::calculateGyroRotation() {
    // The torso turns about x by the gyroscope's y reading and about y by its negated x reading.
    const Vector g = gyrVector;
    gyrAngle += Vector(g.getY(), -g.getX(), g.getZ());
    Matrix<4, 4> rx;
    Matrix<4, 4> ry;
    Matrix<4, 4> rz;
    rx.rotationByX(g.getY());
    ry.rotationByY(-g.getX());
    rz.rotationByZ(g.getZ());
    // The new rotation is applied in the torso's own frame, on the right.
    gyro = gyro * (rx * (ry * rz));
    return true;
}

bool Self::calculateNeckRotation() {
    Matrix<4, 4> pan;
    Matrix<4, 4> tilt;
    pan.rotationByZ(headJoints[0].getAngle());
    tilt.rotationByY(-headJoints[1].getAngle());
    neck = pan * (headToNeck * tilt);
    return true;
}

bool Self::calculateBodyRotation(std::vector<FieldLine>& lines) {
    body = gyro;
    for (FieldLine& line : lines)
        line.getSlope();
    return false;
}

// Solves r = agent + body * p for the agent: with body the identity, p = (2, 1, 0) and r = (10, 5,
// 0) give (8, 4, 0).
Vector Self::localize(const Vector& p, const Vector& r) const { return r - body * p; }

Post Self::calculatePost(int n) const {
    switch (n) {
    case 0:
        return ATTACK;
    case 1:
        return HALF_BACK;
    case 2:
        return DEFENCE;
    case 3:
        return GOALIE;
    default:
        return DEFENCE;
    }
}
