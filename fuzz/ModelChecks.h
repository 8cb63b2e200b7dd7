// What the world-model fuzzers share: the agent configuration a game starts with, and the checks
// that a message left the model sound (every value a finite number, every index inside its table).
// A failed check aborts, which libFuzzer reports with the input that caused it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace fuzzing {

// Agent 9 of team "Probe"; with landmarks also the flags of the real field, as a team on the left
// sees them (m).
inline void configureAgent(bool withLandmarks) {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", "9");
    config["Agent"]["Public"].add("TeamName", "Probe");
    config["Agent"]["AgentPost"].add("P", "3 2 2 2 1 1 1 0 0 0 0");
    if (!withLandmarks)
        return;
    const std::pair<const char*, const char*> landmarks[] = {
        {"f100", "-15 10 0"},    {"f101", "-15 -10 0"},    {"f110", "15 10 0"},
        {"f111", "15 -10 0"},    {"f000", "-15 1.05 0.8"}, {"f001", "-15 -1.05 0.8"},
        {"f010", "15 1.05 0.8"}, {"f011", "15 -1.05 0.8"},
    };
    config.add("WorldModel");
    config["WorldModel"].addGroup("FlagPosition");
    for (const auto& [key, value] : landmarks)
        config["WorldModel"]["FlagPosition"].add(key, value);
}

inline void require(bool sound) {
    if (!sound)
        std::abort();
}

inline bool finite(const Vector& v) {
    return std::isfinite(v.getX()) && std::isfinite(v.getY()) && std::isfinite(v.getZ());
}

inline bool finite(const Matrix<4, 4>& m) {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            if (!std::isfinite(m.get(i, j)))
                return false;
    return true;
}

// Everything the parser writes.
inline void checkParsed(const WorldModel& m) {
    require(std::isfinite(m.gameTime));
    require(m.playMode >= PM_BEFORE_KICK_OFF && m.playMode <= PM_ILLEGAL);
    require(m.ourSide >= SIDE_LEFT && m.ourSide <= SIDE_ILLEGAL);
    require(m.s == 0 || m.s == 1);
    for (const Flag& f : m.flag)
        require(finite(f.getCameraPosition()) && std::isfinite(f.getLastTimeSeen()));
    for (const FieldLine& l : m.fieldLine)
        require(finite(l.getFirstPoint().getCameraPosition()) &&
                finite(l.getSecondPoint().getCameraPosition()));
    require(finite(m.ball->getCameraPosition()) && finite(m.ball->getVelocity()));
    for (const auto& row : m.player) {
        for (const Player& p : row) {
            require(finite(p.getCameraPosition()) && finite(p.headPosition) && finite(p.leftFootPosition) &&
                    finite(p.rightFootPosition) && finite(p.leftLowerArmPosition) &&
                    finite(p.rightLowerArmPosition));
        }
    }
    const Self& self = *m.mySelf;
    for (const auto& side : self.handJoints)
        for (const Joint& j : side)
            require(std::isfinite(j.getAngle()));
    for (const auto& side : self.legJoints)
        for (const Joint& j : side)
            require(std::isfinite(j.getAngle()));
    for (const Joint& j : self.headJoints)
        require(std::isfinite(j.getAngle()));
    for (const FRP* f : {&self.leftFRP, &self.rightFRP, &self.leftToeFRP, &self.rightToeFRP})
        require(finite(f->center) && finite(f->force));
    require(finite(self.gyrVector) && finite(self.accellerator) && finite(self.serverMypos));
    require(m.fastestTeammateUnum == -1 || (m.fastestTeammateUnum >= 1 && m.fastestTeammateUnum <= 11));
}

// What the update cycle adds: orientation, localisation and the frames of everything seen.
inline void checkUpdated(const WorldModel& m) {
    checkParsed(m);
    const Self& self = *m.mySelf;
    require(finite(self.getGlobalPosition()) && finite(self.getGyrAngle()));
    require(finite(self.getGyroRotation()) && finite(self.getBodyRotation()) &&
            finite(self.getNeckRotation()));
    require(m.isValidPosition >= 0 && m.flagCounted >= 0 && m.flagCounted <= WorldModel::flagCount);
    for (const Flag& f : m.flag)
        require(finite(f.getBodyPosition()) && finite(f.getRelativePosition()));
    require(finite(m.ball->getRelativePosition()) && finite(m.ball->getGlobalPosition()));
    for (const auto& row : m.player)
        for (const Player& p : row)
            require(finite(p.getRelativePosition()) && finite(p.getGlobalPosition()));
}

}  // namespace fuzzing
