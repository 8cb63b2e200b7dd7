// The limb operations of BasicAgent: the skills' way of moving the body. Each
// drives joint controllers directly with the speed limit 6 and reports whether
// the joints have arrived. Group operations drive every joint they name, even
// after one has not arrived, so a whole limb moves in every call. A joint
// number outside the limb drives nothing and counts as arrived.
#include "Agent/BasicAgent.h"

#include "Kinematics/InverseKinematic.h"

namespace {

constexpr float kMaxJointSpeed = 6;  // per cycle
// The wrapper of the analytical leg solver converts sensed angles with this
// short value of pi.
constexpr double kLegSolverPi = 3.1415;

}  // namespace

// A missing controller short-circuits to true, so a joint number outside the leg cannot stall a
// skill that waits for arrival. Otherwise setAngle stores this cycle's speed and reports arrival
// within error degrees. The cap of 6 bounds how quickly a target can be reached: a 90 degree move
// takes at least 15 cycles, so callers repeat the call every cycle until it returns true.
bool BasicAgent::setLeg(int jointNo, bool side, float value, float gain, float error) {
    JointController* controller = bControl.getController(BodyController::kLegPart, jointNo, side);
    return controller == nullptr || controller->setAngle(value, gain, error, kMaxJointSpeed);
}

bool BasicAgent::setHand(int jointNo, bool side, float value, float gain, float error) {
    JointController* controller = bControl.getController(BodyController::kArmPart, jointNo, side);
    return controller == nullptr || controller->setAngle(value, gain, error, kMaxJointSpeed);
}

bool BasicAgent::setHead(int jointNo, float value, float gain, float error) {
    // The lookup takes a side for every body part; the head has a single set of joints, so a fixed
    // false is passed.
    JointController* controller = bControl.getController(BodyController::kHeadPart, jointNo, false);
    return controller == nullptr || controller->setAngle(value, gain, error, kMaxJointSpeed);
}

// Sends the same proportional, capped command as setLeg and drops the arrival result. The joint
// moves no faster; the constant true only means that the caller does not wait for it.
bool BasicAgent::fastSetLeg(int jointNo, bool side, float value, float gain, float error) {
    setLeg(jointNo, side, value, gain, error);
    return true;
}

bool BasicAgent::fastSetHand(int jointNo, bool side, float value, float gain, float error) {
    setHand(jointNo, side, value, gain, error);
    return true;
}

bool BasicAgent::fastSetHead(int jointNo, float value, float gain, float error) {
    setHead(jointNo, value, gain, error);
    return true;
}

bool BasicAgent::setAll(float value, float gain, float error) {
    bool arrived = true;
    for (int j = 1; j <= BodyController::kLegJoints; ++j) {
        // The call stands to the left of &&, so it runs even when arrived is already false. With
        // the operands swapped, the first joint still under way would stop all later joints from
        // getting a command in this cycle.
        arrived = setLeg(j, false, value, gain, error) && arrived;
        arrived = setLeg(j, true, value, gain, error) && arrived;
    }
    for (int j = 1; j <= BodyController::kHandJoints; ++j) {
        arrived = setHand(j, false, value, gain, error) && arrived;
        arrived = setHand(j, true, value, gain, error) && arrived;
    }
    // The head is not covered by the two loops; its joints 1 and 2 are commanded singly, and both
    // count towards the result.
    arrived = setHead(1, value, gain, error) && arrived;
    arrived = setHead(2, value, gain, error) && arrived;
    return arrived;
}

bool BasicAgent::setAllBothLeg(float value, float gain, float error) {
    // Both results are stored before they are combined. Writing the two calls directly around &&
    // would leave the left leg without a command while the right one is still moving.
    const bool right = setAllLeg(true, value, gain, error);
    const bool left = setAllLeg(false, value, gain, error);
    return right && left;
}

bool BasicAgent::setAllBothHand(float value, float gain, float error) {
    const bool right = setAllHand(true, value, gain, error);
    const bool left = setAllHand(false, value, gain, error);
    return right && left;
}

// Joint numbers start at 1, so the loop runs up to and including kLegJoints. The result is true
// only in a cycle in which every joint of this leg reports arrival at the shared value.
bool BasicAgent::setAllLeg(bool side, float value, float gain, float error) {
    bool arrived = true;
    for (int j = 1; j <= BodyController::kLegJoints; ++j)
        arrived = setLeg(j, side, value, gain, error) && arrived;
    return arrived;
}

bool BasicAgent::setAllHand(bool side, float value, float gain, float error) {
    bool arrived = true;
    for (int j = 1; j <= BodyController::kHandJoints; ++j)
        arrived = setHand(j, side, value, gain, error) && arrived;
    return arrived;
}

bool BasicAgent::setAllHead(float value, float gain, float error) {
    const bool pan = setHead(1, value, gain, error);
    const bool tilt = setHead(2, value, gain, error);
    return pan && tilt;
}

bool BasicAgent::setBothLeg(int jointNo, float value, float gain, float error) {
    const bool right = setLeg(jointNo, true, value, gain, error);
    const bool left = setLeg(jointNo, false, value, gain, error);
    return right && left;
}

bool BasicAgent::setBothHand(int jointNo, float value, float gain, float error) {
    const bool right = setHand(jointNo, true, value, gain, error);
    const bool left = setHand(jointNo, false, value, gain, error);
    return right && left;
}

// Here true does not mean arrival: it says that the magnitude of speed is within the limit. A
// speed of -8 is stored as it is and gives false, while -6 gives true.
bool BasicAgent::rotateLeg(int jointNo, bool side, float speed) {
    JointController* controller = bControl.getController(BodyController::kLegPart, jointNo, side);
    return controller == nullptr || controller->rotateAngle(speed, kMaxJointSpeed);
}

bool BasicAgent::rotateHand(int jointNo, bool side, float speed) {
    JointController* controller = bControl.getController(BodyController::kArmPart, jointNo, side);
    return controller == nullptr || controller->rotateAngle(speed, kMaxJointSpeed);
}

bool BasicAgent::rotateHead(int jointNo, float speed) {
    JointController* controller = bControl.getController(BodyController::kHeadPart, jointNo, false);
    return controller == nullptr || controller->rotateAngle(speed, kMaxJointSpeed);
}

namespace {

// Writes the first three rows of the last column only. The rotation part and the bottom row keep
// their values, so position and rotation can be set in either order without disturbing each other.
void setTranslation(Matrix<4, 4>& pose, const Vector& point) {
    pose(0, 3) = point.getX();
    pose(1, 3) = point.getY();
    pose(2, 3) = point.getZ();
}

// Copies the upper left 3x3 block only; a translation held in the rotation argument is ignored,
// and the one already in pose stays.
void setRotation(Matrix<4, 4>& pose, const Matrix<4, 4>& rotation) {
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            pose(i, j) = rotation.get(i, j);
}

}  // namespace

// Changes the stored pose matrix and commands no joint; the same holds for the three setters that
// follow.
void BasicAgent::setHandPosition(bool side, const Vector& point) {
    setTranslation(bControl.getHandPose(side), point);
}

void BasicAgent::setLegPosition(bool side, const Vector& point) {
    setTranslation(bControl.getLegPose(side), point);
}

void BasicAgent::setHandRotation(bool side, const Matrix<4, 4>& rotation) {
    setRotation(bControl.getHandPose(side), rotation);
}

void BasicAgent::setLegRotation(bool side, const Matrix<4, 4>& rotation) {
    setRotation(bControl.getLegPose(side), rotation);
}
// Uses the solver form that needs neither the side, the sensed angles nor the three trailing
// numbers, so those parameters are unnamed and have no effect. The result is always true.
bool BasicAgent::solveIkLeg(const Vector& torso, const Vector& ankle, InverseKinematic::LegAngles& theta,
                            bool, double, double, double) {
    InverseKinematic().legSolver(torso, ankle, theta);
    return true;
}

// Unlike solveIkLeg, this hands the solver the side, the leg's present angles and the three extra
// values, and passes the solver's own verdict back to the caller.
bool BasicAgent::solveIkLeg1(const Vector& torso, const Vector& ankle, InverseKinematic::LegAngles& theta,
                             bool side, double a, double b, double c) {
    // The leg's angles sensed this cycle, joint 1 first, in radians.
    InverseKinematic::SensedLeg sensed{};
    // Joints count from 1 and the array from 0, hence j - 1. Joint 4 sensed at 90 degrees lands in
    // sensed[3] as 90 * 3.1415 / 180 = 1.57075.
    for (int j = 1; j <= 6; ++j)
        sensed[j - 1] =
            static_cast<double>(bControl.getLegController(side, j).getCurrentAngle()) * kLegSolverPi / 180.0;
    return InverseKinematic().legSolver(torso, ankle, theta, side, sensed, a, b, c);
}
