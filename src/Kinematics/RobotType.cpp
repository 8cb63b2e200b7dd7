/*
 * Looks up the nested configuration entry and converts it to an integer, caching nothing.
 */
#include "Kinematics/RobotType.h"

#include "Utilities/Config.h"

int configuredRobotType() { return config["Agent"]["Public"]["Type"].asInt(); }
