/*
 * Routes joint requests, given as part, number and side, to the matching controller and gathers
 * the resulting speeds into one message. The joints must be bound first, since sensing and the
 * message both read through them. Each cycle then runs adjustJoints, the skills' requests and
 * makeCommand, in that order.
 */
#include "Agent/BodyController.h"

#include "Command/Command.h"
#include "Utilities/Config.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

namespace {

// The one robot type whose ankle joints take their own speed limits.
constexpr int kAnkleLimitedRobotType = 2;
constexpr float kMaxJointSpeed = 6;              // per cycle
constexpr float kMaxAnklePitchSpeed = 8.80667f;  // per cycle, leg joint 5 of robot type 2
constexpr float kMaxAnkleRollSpeed = 3.47234f;   // per cycle, leg joint 6 of robot type 2

// Joint numbers start at 1; a 0 let through would index element -1 of the table.
bool inLimb(int index, int joints) { return index >= 1 && index <= joints; }

}  // namespace

void BodyController::bindJoints(WorldModel& worldModel) {
    for (int i = 1; i <= kHandJoints; ++i) {
        handController[0][i - 1].bind(worldModel.getHandJoint(i, 0));
        handController[1][i - 1].bind(worldModel.getHandJoint(i, 1));
    }
    for (int i = 1; i <= kLegJoints; ++i) {
        legController[0][i - 1].bind(worldModel.getLegJoint(i, 0));
        legController[1][i - 1].bind(worldModel.getLegJoint(i, 1));
    }
    headController[0].bind(worldModel.getHeadJoint(1));
    headController[1].bind(worldModel.getHeadJoint(2));
}

// Each controller moves its commanded speed to lastAngle and clears it, so a joint nobody drives
// this cycle is sent 0. A second call in one cycle would lose the last speed, which setAngle and
// fastSetAngle add to the sensed angle.
void BodyController::adjustJoints() {
    for (auto& side : handController)
        for (auto& controller : side)
            controller.adjustAngles();
    for (auto& side : legController)
        for (auto& controller : side)
            controller.adjustAngles();
    for (auto& controller : headController)
        controller.adjustAngles();
}

void BodyController::makeCommand(Command& command) const {
    const auto add = [&command](const JointController& controller) {
        command.addJoint(controller.getJoint()->getName(), controller.getAngle());
    };
    for (int j = 0; j < kHandJoints; ++j) {
        add(handController[0][j]);
        add(handController[1][j]);
    }
    for (int j = 0; j < kLegJoints; ++j) {
        add(legController[0][j]);
        add(legController[1][j]);
    }
    add(headController[0]);
    add(headController[1]);
}

JointController* BodyController::getController(int part, int index, bool side) {
    switch (part) {
    case kHeadPart:
        // The side is ignored for the head, which has a single row of joints.
        return inLimb(index, kHeadJoints) ? &headController[index - 1] : nullptr;
    case kArmPart:
        return inLimb(index, kHandJoints) ? &handController[side][index - 1] : nullptr;
    case kLegPart:
        return inLimb(index, kLegJoints) ? &legController[side][index - 1] : nullptr;
    default:
        return nullptr;
    }
}

bool BodyController::setJoint(int part, int index, bool side, float target, float gain, float error) {
    JointController* controller = getController(part, index, side);
    // A missing joint reports arrival, so a caller waiting for its joints is not held up by it.
    if (controller == nullptr)
        return true;
    if (part != kLegPart)
        return controller->setAngle(target, gain, error, kMaxJointSpeed);

    // Legs: only the ankle joints of one robot type are driven here.
    if (index != 5 && index != 6)
        return true;
    if (config["Agent"]["Public"]["Type"].asInt() != kAnkleLimitedRobotType)
        return true;
    return controller->setAngle(target, gain, error, index == 5 ? kMaxAnklePitchSpeed : kMaxAnkleRollSpeed);
}

// Without gain or tolerance: for target 30, sensed 20 and last speed 2 the remaining 8 is cut to
// 6. The result is true even when the target is not yet reached.
bool BodyController::fastSetJoint(int part, int index, bool side, float target) {
    JointController* controller = getController(part, index, side);
    return controller == nullptr || controller->fastSetAngle(target, kMaxJointSpeed);
}

// The limit decides only the result: a speed of 8 is sent as 8 and gives false.
bool BodyController::rotateJoint(int part, int index, bool side, float speed) {
    JointController* controller = getController(part, index, side);
    return controller == nullptr || controller->rotateAngle(speed, kMaxJointSpeed);
}
