#include "WorldModel/Player.h"

#include <cmath>
#include <optional>

namespace {

// A part counts as seen recently when it was seen less than this long ago.
constexpr float recentSightingSeconds = 1.0f;  // s

bool seenRecently(float partTime, float gameTime) { return gameTime - partTime < recentSightingSeconds; }

// The facing that the offset from the right to the left part of a pair gives, if any: the left
// arm (or foot) further along x than the right one means the player faces south, and so on.
std::optional<Orientation> directionFromPair(const Vector& left, const Vector& right) {
    const float dx = left.getX() - right.getX();
    const float dy = left.getY() - right.getY();
    if (std::fabs(dx) > std::fabs(dy)) {
        if (dx > 0.0f)
            return SOUTH;
        if (dx < 0.0f)
            return NORTH;
    } else {
        if (dy > 0.0f)
            return EAST;
        if (dy < 0.0f)
            return WEST;
    }
    return std::nullopt;
}

}  // namespace

template <typename Step>
void Player::carryParts(float gameTime, Step step) {
    if (gameTime == 0.0f)
        return;
    const auto carry = [&](Vector& part, float partTime) {
        if (partTime == gameTime)
            part = step(part);
    };
    carry(leftLowerArmPosition, leftLowerArmLastTimeSeen);
    carry(rightLowerArmPosition, rightLowerArmLastTimeSeen);
    carry(leftFootPosition, leftFootLastTimeSeen);
    carry(rightFootPosition, rightFootLastTimeSeen);
    carry(headPosition, headLastTimeSeen);
}

void Player::calculateBodyPosition(const Matrix<4, 4>& neck, float gameTime) {
    carryParts(gameTime, [&](const Vector& part) { return neck * part; });
    Object::calculateBodyPosition(neck);
}

void Player::calculateRelativePosition(const Matrix<4, 4>& body, float gameTime) {
    carryParts(gameTime, [&](const Vector& part) { return body * part; });
    Object::calculateRelativePosition(body);
}

void Player::calculateGlobalPosition(const Vector& agent, float gameTime) {
    carryParts(gameTime, [&](const Vector& part) { return agent + part; });
    Object::calculateGlobalPosition(agent);
}

Orientation Player::getBodyDirection(float gameTime) const {
    if (seenRecently(leftLowerArmLastTimeSeen, gameTime) &&
        seenRecently(rightLowerArmLastTimeSeen, gameTime)) {
        if (const auto direction = directionFromPair(leftLowerArmPosition, rightLowerArmPosition))
            return *direction;
    }
    if (seenRecently(leftFootLastTimeSeen, gameTime) && seenRecently(rightFootLastTimeSeen, gameTime)) {
        if (const auto direction = directionFromPair(leftFootPosition, rightFootPosition))
            return *direction;
    }
    return UNKNOWN;
}

Vector Player::getCalculatedPosition() const {
    return Vector((leftFootPosition.getX() + rightFootPosition.getX()) * 0.5f,
                  (leftFootPosition.getY() + rightFootPosition.getY()) * 0.5f,
                  (leftFootPosition.getZ() + rightFootPosition.getZ()) * 0.5f);
}
