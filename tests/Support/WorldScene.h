#pragma once

// A world model built on the shipped landmark configuration, for tests that
// feed it server messages.

#include <memory>

#include "WorldModel/WorldModel.h"

// Registers the agent keys the model reads when it is built and the shipped
// Configs/WorldModel.conf, then builds a fresh world model.
std::unique_ptr<WorldModel> makeWorldModel();

// The agent's heading in degrees, counter-clockwise from +x, from its
// gyroscope orientation.
double headingOf(const WorldModel& wm);
