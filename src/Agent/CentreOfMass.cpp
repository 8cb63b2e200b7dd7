// The centre-of-mass estimate of BasicAgent and the test of where it lies
// against the feet, both from the joint angles sensed this cycle.
#include "Agent/CentreOfMass.h"

#include "Agent/BasicAgent.h"
#include "WorldModel/WorldModel.h"

namespace {

// Relative segment masses.
constexpr double upLegM = 490;  // thigh, each side
constexpr double loLegM = 350;  // shank, each side
constexpr double footM = 200;   // each side
constexpr double upArmM = 220;  // each side
constexpr double loArmM = 235;  // each side
constexpr double headM = 400;
constexpr double torsoM = 1217.1;  // at the torso-frame origin, so it only weighs in the total
constexpr double totalM = 4607.1;  // the divisor, as written
static_assert(totalM - (2 * (upLegM + loLegM + footM + upArmM + loArmM) + headM + torsoM) < 1e-9 &&
              (2 * (upLegM + loLegM + footM + upArmM + loArmM) + headM + torsoM) - totalM < 1e-9);

constexpr double kLevelFeet = 0.005;  // m of ankle height difference still counted as level
constexpr double kOffFront = 0.1;     // m between an ankle and the centre of mass along x
constexpr double kOffSide = 0.06;     // m between an ankle and the centre of mass along y

Vector translation(const Matrix<4, 4>& m) {
    return Vector(static_cast<float>(m.get(0, 3)), static_cast<float>(m.get(1, 3)),
                  static_cast<float>(m.get(2, 3)));
}

// The four tests against the point of one supporting foot.
COMD againstFoot(const Vector& com, const Vector& foot) {
    if (foot.getX() - com.getX() < -kOffFront)
        return BACK;
    if (foot.getX() - com.getX() > kOffFront)
        return FRONT;
    if (foot.getY() - com.getY() < -kOffSide)
        return RIGHT;
    if (foot.getY() - com.getY() > kOffSide)
        return LEFT;
    return NONE;
}

}  // namespace

COMD supportSide(const Vector& com, const Vector& left, const Vector& right, double leftZ, double rightZ) {
    const double d = leftZ - rightZ;
    if (d >= -kLevelFeet && d <= kLevelFeet) {
        if (left.getX() - com.getX() < -kOffFront && right.getX() - com.getX() < -kOffFront)
            return BACK;
        if (left.getX() - com.getX() > kOffFront && right.getX() - com.getX() > kOffFront)
            return FRONT;
        if (right.getY() - com.getY() < -kOffSide)
            return RIGHT;
        if (left.getY() - com.getY() > kOffSide)
            return LEFT;
        return NONE;
    }
    if (d > kLevelFeet)
        return againstFoot(com, left);
    if (d < -kLevelFeet)
        return againstFoot(com, right);
    return NONE;  // d is not a number
}

Vector BasicAgent::findCOM() {
    const auto sensed = [](const JointController& c) { return static_cast<double>(c.getCurrentAngle()); };
    const auto leg = [&](bool side, int j) { return sensed(bControl.getLegController(side, j)); };
    const auto arm = [&](bool side, int j) { return sensed(bControl.getHandController(side, j)); };
    constexpr bool left = false;
    constexpr bool right = true;

    fwd.setRightLeg(leg(right, 1), leg(right, 2), leg(right, 3), leg(right, 4), leg(right, 5), leg(right, 6));
    fwd.setLeftLeg(leg(left, 1), leg(left, 2), leg(left, 3), leg(left, 4), leg(left, 5), leg(left, 6));
    fwd.setRightHand(arm(right, 1), arm(right, 2), arm(right, 3), arm(right, 4));
    fwd.setLeftHand(arm(left, 1), arm(left, 2), arm(left, 3), arm(left, 4));
    fwd.setHead(sensed(bControl.getHeadController(1)), sensed(bControl.getHeadController(2)));

    Vector sum;
    sum += translation(fwd.rightUpLeg) * upLegM;
    sum += translation(fwd.rightLoLeg) * loLegM;
    sum += translation(fwd.rightFoot) * footM;
    sum += translation(fwd.leftUpLeg) * upLegM;
    sum += translation(fwd.leftLoLeg) * loLegM;
    sum += translation(fwd.leftFoot) * footM;
    sum += translation(fwd.rightUpArm) * upArmM;
    sum += translation(fwd.rightLoArm) * loArmM;
    sum += translation(fwd.leftUpArm) * upArmM;
    sum += translation(fwd.leftLoArm) * loArmM;
    sum += translation(fwd.headCenter) * headM;
    sum /= totalM;
    return sum;
}

COMD BasicAgent::isInCOM() {
    const Vector com = findCOM();
    if (WM->isFall())
        return FALL;
    return supportSide(com, translation(fwd.leftLeg), translation(fwd.rightLeg), fwd.leftLeg.get(2, 3),
                       fwd.rightLeg.get(2, 3));
}
