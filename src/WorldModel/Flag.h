#pragma once

#include <string>
#include <utility>

#include "WorldModel/Object.h"

// A landmark flag (corner flag or goal post). Flags are identified by their index in the world
// model's table; the name is not used.
class Flag : public Object {
public:
    Flag() = default;

    void setFlagName(std::string name) { flagName = std::move(name); }
    std::string getFlagName() const { return flagName; }

    std::string flagName;
};
