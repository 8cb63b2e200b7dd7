#include "Agent/BodyController.h"

#include "Command/Command.h"
#include "WorldModel/WorldModel.h"

void BodyController::bindJoints(WorldModel& worldModel) {
    for (int i = 1; i <= 4; ++i) {
        hand[0][i - 1] = worldModel.getHandJoint(i, 0);
        hand[1][i - 1] = worldModel.getHandJoint(i, 1);
    }
    for (int i = 1; i <= 7; ++i) {
        leg[0][i - 1] = worldModel.getLegJoint(i, 0);
        leg[1][i - 1] = worldModel.getLegJoint(i, 1);
    }
    head[0] = worldModel.getHeadJoint(1);
    head[1] = worldModel.getHeadJoint(2);
}

void BodyController::makeCommand(Command& command) const {
    for (int i = 0; i < 4; ++i) {
        command.addJoint(hand[0][i]->getName(), 0.0f);
        command.addJoint(hand[1][i]->getName(), 0.0f);
    }
    for (int i = 0; i < 7; ++i) {
        command.addJoint(leg[0][i]->getName(), 0.0f);
        command.addJoint(leg[1][i]->getName(), 0.0f);
    }
    command.addJoint(head[0]->getName(), 0.0f);
    command.addJoint(head[1]->getName(), 0.0f);
}
