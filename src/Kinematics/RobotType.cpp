/*
 * Reads one configured value as an integer.
 */
#include "Kinematics/RobotType.h"

#include "Utilities/ConfigRef.h"

namespace {

// Constant-initialized, so set up before any dynamic initializer runs.
constinit ConfigRef robotType("Agent", "Public", "Type");

}  // namespace

int configuredRobotType() { return robotType->asInt(); }
