#pragma once

// The robot type the agent announced to the server (Agent/Public/Type). The
// leg geometry of the forward and geometric inverse kinematics follows it; it
// is looked up at every call, like every other configured value.
int configuredRobotType();
