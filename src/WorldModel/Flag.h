#pragma once

#include "WorldModel/Object.h"

// A landmark flag (corner flag or goal post). Flags are identified by their index in the world
// model's table.
class Flag : public Object {
public:
    Flag() = default;
};
