#include "WorldModel/WorldModel.h"

#include <cmath>

#include "Utilities/Config.h"
#include "Utilities/Say.h"
#include "Utilities/Timer.h"

namespace {

// Room for the field lines of any one message, so that parsing does not allocate once running.
constexpr std::size_t expectedFieldLines = 32;
// A beam target counts as reached within this distance along each axis.
constexpr float beamTolerance = 0.5f;  // m
// The vision counts as valid once localisation has failed more often than this in a row.
constexpr int validVisionFailures = 40;

}  // namespace

WorldModel::WorldModel()
    : timer(std::make_unique<Timer>()), ball(std::make_unique<Ball>()), mySelf(std::make_unique<Self>()),
      say(std::make_unique<Say>()), teamName(config["Agent"]["Public"]["TeamName"].asString()) {
    fieldLine.reserve(expectedFieldLines);
    labelPlayers();
}

WorldModel::~WorldModel() = default;

int WorldModel::getFlagNumber(bool isField, bool isRight, int number) const {
    return number + (isField ? 0 : 4) + (isRight ? 2 : 0);
}

const Vector& WorldModel::getAgentPosition() const { return mySelf->getGlobalPosition(); }

Joint* WorldModel::getHandJoint(int jointNum, int jointSide) {
    return mySelf->getHandJoint(jointNum, jointSide);
}

Joint* WorldModel::getLegJoint(int jointNum, int jointSide) {
    return mySelf->getLegJoint(jointNum, jointSide);
}

Joint* WorldModel::getHeadJoint(int jointNum) { return mySelf->getHeadJoint(jointNum); }

const Timer& WorldModel::getTimer() const { return *timer; }

Timer& WorldModel::setTimer() { return *timer; }

bool WorldModel::isInBeamLocation(const Vector& beam) const {
    const Vector& agent = getAgentPosition();
    return std::fabs(beam.getX() - agent.getX()) < beamTolerance &&
           std::fabs(beam.getY() - agent.getY()) < beamTolerance;
}

bool WorldModel::isValidVision() const { return isValidPosition > validVisionFailures; }
