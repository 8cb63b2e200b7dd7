#pragma once

#include "Agent/Agent.h"

#include <memory>

class Decision;

// The layer of the remaining tactical behaviours.
class AdvancedAgent : public Agent {
public:
    AdvancedAgent();
    ~AdvancedAgent();
    AdvancedAgent(const AdvancedAgent&) = delete;
    AdvancedAgent& operator=(const AdvancedAgent&) = delete;

    std::unique_ptr<Decision> decision;  // a second decision that nothing runs
};
