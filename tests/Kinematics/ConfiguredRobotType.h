#pragma once

#include <string>

#include "Utilities/Config.h"

// Sets Agent/Public/Type in the process-wide configuration, which the leg
// kinematics read at every call.
inline void configureRobotType(int type) {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"]["Public"].add("Type", std::to_string(type));
}
