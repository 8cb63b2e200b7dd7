/*
 * Builds a body agent around a new world model and lets a test address joints by effector name.
 * placeOf turns the name into part, number and side, joint uses these to pick the world model's
 * getter, and jointMessage collects what the controllers put into a command.
 */
#include "Support/BoundAgent.h"

#include <memory>

#include "Command/Command.h"
#include "Support/AgentConfig.h"
#include "Utilities/Config.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

JointPlace placeOf(std::string_view effectorName) {
    const int number = effectorName.back() - '0';
    // Head names must be sorted out first: by its second letter alone, "he2" would be taken for a
    // leg.
    if (effectorName.starts_with("he"))
        return {BodyController::kHeadPart, number, false};
    // The first letter gives the side, the second the limb: "rle7" becomes leg, 7, true.
    return {effectorName[1] == 'a' ? BodyController::kArmPart : BodyController::kLegPart, number,
            effectorName[0] == 'r'};
}

BoundAgent::BoundAgent(int robotType) {
    setAgentConfig();
    config["Agent"]["Public"].add("Type", std::to_string(robotType));
    agent.WM = std::make_unique<WorldModel>();
    agent.bControl.setWorldModel(agent.WM.get());
    agent.bControl.bindJoints(*agent.WM);
}

Joint* BoundAgent::joint(std::string_view effectorName) {
    const JointPlace place = placeOf(effectorName);
    switch (place.part) {
    case BodyController::kHeadPart:
        return agent.WM->getHeadJoint(place.number);
    case BodyController::kArmPart:
        return agent.WM->getHandJoint(place.number, place.side);
    default:
        return agent.WM->getLegJoint(place.number, place.side);
    }
}

std::string BoundAgent::jointMessage() const {
    Command command;
    agent.bControl.makeCommand(command);
    command.setFinal();
    return command.getFinal();
}
